// One frame of a busy scene: 1,000 live awaits (a third each waiting for the next
// frame, on 1 s delays, and on wait-untils that hold twice a second) and 1,000
// subscriptions (half per-frame streams, half on properties that change every
// frame), plus the components' own updates. A phone pays this 60 times a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/reactive/EveryUpdate.hpp"
#include "platform/reactive/ReactiveProperty.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/task/DestroyToken.hpp"
#include "platform/task/FrameAwaits.hpp"

using namespace platform;
using namespace std::chrono_literals;

namespace {

constexpr int kAwaits = 1000;
constexpr int kSubscriptions = 1000;
constexpr int kProperties = 50;

// Waits in a loop the way game flows do, with its destroy token.
class Waiter : public Component {
public:
    explicit Waiter(int kind) : kind_(kind) {}
    std::uint64_t wakes = 0;

protected:
    void onStart() override { loop().forget(); }

private:
    Task<void> loop()
    {
        const CancellationToken token = cancellationTokenOnDestroy(*this);
        const auto everyHalfSecond = [this] { return context().clock().frameCount() % 30 == 0; };
        for (;;) {
            switch (kind_) {
            case 0: co_await nextFrame(token); break;
            case 1: co_await delay(1s, token); break;
            default:
                co_await waitUntil(everyHalfSecond, token);
                co_await nextFrame(token);
                break;
            }
            ++wakes;
        }
    }
    int kind_;
};

// Sets its property every frame, as a clock display does.
class Ticker : public Component {
public:
    ReactiveProperty<int> value{0};

protected:
    void onUpdate() override { value.setValue(value.value() + 1); }
};

class Listener : public Component {
public:
    Listener(Ticker* ticker, bool perFrame) : ticker_(ticker), perFrame_(perFrame) {}
    std::int64_t sum = 0;

protected:
    void onCreate() override
    {
        if (perFrame_) {
            everyUpdate().subscribe([this](std::uint64_t f) { sum += static_cast<std::int64_t>(f); }).addTo(*this);
        } else {
            ticker_->value.subscribe([this](int v) { sum += v; }).addTo(*this);
        }
    }

private:
    Ticker* ticker_;
    bool perFrame_;
};

void BM_FrameWithThousandAwaitsAndSubscriptions(benchmark::State& state)
{
    AppHarness phone("bench");
    phone.registerScene("Busy", [](Scene& scene) {
        auto& awaits = scene.createObject("Awaits");
        for (int i = 0; i < kAwaits; ++i) awaits.createChild("Waiter").addComponent<Waiter>(i % 3);
        auto& streams = scene.createObject("Streams");
        std::vector<Ticker*> tickers;
        for (int i = 0; i < kProperties; ++i) tickers.push_back(&streams.createChild("Ticker").addComponent<Ticker>());
        for (int i = 0; i < kSubscriptions; ++i) {
            const bool perFrame = i % 2 == 0;
            streams.createChild("Listener")
                .addComponent<Listener>(tickers[static_cast<std::size_t>(i) % tickers.size()], perFrame);
        }
    });
    phone.loadScene("Busy");
    phone.step(120);  // every loop running, every delay in flight
    const std::size_t pending = phone.context().scheduler().pending();
    for (auto _ : state) phone.step();
    state.counters["pending_awaits"] = static_cast<double>(pending);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_FrameWithThousandAwaitsAndSubscriptions)->Unit(benchmark::kMicrosecond);

}  // namespace
