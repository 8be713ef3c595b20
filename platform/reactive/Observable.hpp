#pragma once
// Observable<T>: a cheap handle to a stream of values, with the operators the game
// code uses. Operators are cold: each subscriber gets its own
// chain. Everything runs synchronously on the phone's main thread, in subscription
// order.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/reactive/Subscription.hpp"
#include "platform/runtime/AppContext.hpp"

namespace platform {

// The value of a stream that carries no value.
struct Unit {
    friend bool operator==(Unit, Unit) { return true; }
};

template <class T>
class ObservableSource {
public:
    virtual ~ObservableSource() = default;
    virtual Subscription subscribe(std::function<void(const T&)> observer) = 0;
};

template <class T>
class Observable {
public:
    using Observer = std::function<void(const T&)>;

    Observable() = default;
    explicit Observable(std::shared_ptr<ObservableSource<T>> source) : source_(std::move(source)) {}

    bool valid() const { return source_ != nullptr; }

    [[nodiscard]] Subscription subscribe(Observer observer) const
    {
        if (!source_ || !observer) return {};
        return source_->subscribe(std::move(observer));
    }

    template <class F>
    auto select(F f) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>>
    {
        using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
        auto source = source_;
        return make<U>([source, f](std::function<void(const U&)> observer) mutable {
            return Observable(source).subscribe([f, observer](const T& v) mutable { observer(f(v)); });
        });
    }

    Observable where(std::function<bool(const T&)> predicate) const
    {
        auto source = source_;
        return make<T>([source, predicate](Observer observer) {
            return Observable(source).subscribe([predicate, observer](const T& v) {
                if (predicate(v)) observer(v);
            });
        });
    }

    // The first `count` values, then the subscription ends by itself.
    Observable take(std::size_t count) const
    {
        auto source = source_;
        return make<T>([source, count](Observer observer) {
            struct State {
                std::size_t remaining;
                Subscription upstream;
            };
            auto state = std::make_shared<State>();
            state->remaining = count;
            if (count == 0) return Subscription();
            std::weak_ptr<State> weak = state;
            state->upstream = Observable(source).subscribe([weak, observer](const T& v) {
                auto s = weak.lock();
                if (!s || s->remaining == 0) return;
                if (--s->remaining == 0) s->upstream.dispose();
                observer(v);
            });
            if (state->remaining == 0) state->upstream.dispose();
            return Subscription([state] { state->upstream.dispose(); });
        });
    }
    Observable first() const { return take(1); }
    Observable first(std::function<bool(const T&)> predicate) const { return where(std::move(predicate)).take(1); }

    Observable skip(std::size_t count) const
    {
        auto source = source_;
        return make<T>([source, count](Observer observer) {
            auto skipped = std::make_shared<std::size_t>(0);
            return Observable(source).subscribe([skipped, count, observer](const T& v) {
                if (*skipped < count) {
                    ++*skipped;
                    return;
                }
                observer(v);
            });
        });
    }

    Observable distinctUntilChanged() const
    {
        auto source = source_;
        return make<T>([source](Observer observer) {
            auto last = std::make_shared<std::optional<T>>();
            return Observable(source).subscribe([last, observer](const T& v) {
                if (*last && **last == v) return;
                *last = v;
                observer(v);
            });
        });
    }

    // Each value `frames` frames later, at the phone's Update point (the phone current
    // when subscribing).
    Observable delayFrame(int frames = 1) const
    {
        auto source = source_;
        return make<T>([source, frames](Observer observer) {
            struct State {
                std::deque<std::pair<std::uint64_t, T>> queued;
                HookHandle hook;
                Subscription upstream;
            };
            AppContext& context = AppContext::current();
            auto state = std::make_shared<State>();
            std::weak_ptr<State> weak = state;
            AppContext* where = &context;
            state->hook = context.hooks().add(FramePhase::Update, [weak, observer, where] {
                auto s = weak.lock();
                if (!s) return;
                const auto now = where->clock().frameCount();
                while (s && !s->queued.empty() && s->queued.front().first <= now) {
                    T value = std::move(s->queued.front().second);
                    s->queued.pop_front();
                    observer(value);
                    s = weak.lock();
                }
            });
            state->upstream = Observable(source).subscribe([weak, where, frames](const T& v) {
                if (auto s = weak.lock())
                    s->queued.emplace_back(where->clock().frameCount() + static_cast<std::uint64_t>(frames), v);
            });
            return Subscription([state] {
                state->upstream.dispose();
                state->hook.reset();
                state->queued.clear();
            });
        });
    }

private:
    template <class U, class F>
    static Observable<U> make(F subscribe)
    {
        struct Source final : ObservableSource<U> {
            explicit Source(F f) : f_(std::move(f)) {}
            Subscription subscribe(std::function<void(const U&)> observer) override { return f_(std::move(observer)); }
            F f_;
        };
        return Observable<U>(std::make_shared<Source>(std::move(subscribe)));
    }

    std::shared_ptr<ObservableSource<T>> source_;
};

}  // namespace platform
