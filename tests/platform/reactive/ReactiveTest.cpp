#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reactive/EveryUpdate.hpp"
#include "platform/reactive/ReactiveProperty.hpp"
#include "platform/reactive/Subject.hpp"
#include "platform/runtime/AppHarness.hpp"

using namespace platform;

namespace {

TEST(ReactiveTest, PropertyGivesTheCurrentValueThenDistinctChanges)
{
    ReactiveProperty<int> cell(0);
    std::vector<int> seen;
    auto sub = cell.subscribe([&](int v) { seen.push_back(v); });
    cell.setValue(0);
    cell.setValue(2);
    cell.setValue(2);
    cell.setValue(1);
    cell.setValueAndForceNotify(1);
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 1, 1}));
    sub.dispose();
    cell.setValue(5);
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(cell.value(), 5);
}

TEST(ReactiveTest, SubjectsKeepOrAndDoNotKeepTheLastValue)
{
    Subject<std::string> plain;
    BehaviorSubject<std::string> kept("initial");
    std::vector<std::string> seen;
    plain.onNext("lost");
    auto a = plain.subscribe([&](const std::string& v) { seen.push_back("plain " + v); });
    auto b = kept.subscribe([&](const std::string& v) { seen.push_back("kept " + v); });
    plain.onNext("x");
    kept.onNext("y");
    kept.onNext("y");
    EXPECT_EQ(seen, (std::vector<std::string>{"kept initial", "plain x", "kept y", "kept y"}));
}

TEST(ReactiveTest, OperatorsComposeAndEachSubscriberHasItsOwnChain)
{
    ReactiveProperty<int> rest(3);
    std::vector<std::string> first, second;
    auto limit = rest.asObservable().first([](int v) { return v <= 0; }).select([](int v) {
        return "limit " + std::to_string(v);
    });
    auto a = limit.subscribe([&](const std::string& v) { first.push_back(v); });
    rest.setValue(0);
    rest.setValue(-1);
    auto b = limit.subscribe([&](const std::string& v) { second.push_back(v); });  // already at the limit: at once
    EXPECT_EQ(first, (std::vector<std::string>{"limit 0"}));
    EXPECT_EQ(second, (std::vector<std::string>{"limit -1"}));

    Subject<int> values;
    std::vector<int> out;
    auto c =
        values.asObservable().skip(1).distinctUntilChanged().where([](int v) { return v != 7; }).subscribe([&](int v) {
            out.push_back(v);
        });
    for (int v : {1, 2, 2, 7, 3, 3}) values.onNext(v);
    EXPECT_EQ(out, (std::vector<int>{2, 3}));
}

TEST(ReactiveTest, SubscribingAndDisposingInsideACallbackIsSafe)
{
    Subject<Unit> signal;
    std::vector<std::string> seen;
    Subscription late;
    Subscription self;
    self = signal.subscribe([&](Unit) {
        seen.push_back("self");
        self.dispose();
        late = signal.subscribe([&](Unit) { seen.push_back("late"); });
    });
    auto other = signal.subscribe([&](Unit) { seen.push_back("other"); });
    signal.onNext();
    signal.onNext();
    EXPECT_EQ(seen, (std::vector<std::string>{"self", "other", "other", "late"}));
    EXPECT_EQ(signal.observerCount(), 2u);
}

TEST(ReactiveTest, DroppedSubscriptionEndsAndAnOutlivedSourceIsHarmless)
{
    std::vector<int> seen;
    Subscription outlives;
    {
        Subject<int> source;
        {
            auto dropped = source.subscribe([&](int v) { seen.push_back(v); });
        }
        source.onNext(1);
        outlives = source.subscribe([&](int v) { seen.push_back(v); });
        source.onNext(2);
    }
    outlives.dispose();
    EXPECT_EQ(seen, (std::vector<int>{2}));
}

// Watches a subject for the life of its object.
class Watcher : public Component {
public:
    Watcher(Subject<int>& source, std::vector<int>& seen) : source_(&source), seen_(&seen) {}

protected:
    void onCreate() override
    {
        source_->subscribe([this](int v) { seen_->push_back(v); }).addTo(*this);
        everyUpdate().subscribe([this](std::uint64_t) { ++frames; }).addTo(sceneObject());
    }

public:
    int frames = 0;

private:
    Subject<int>* source_;
    std::vector<int>* seen_;
};

TEST(ReactiveTest, SubscriptionsAddedToAnObjectEndWithIt)
{
    Subject<int> source;
    std::vector<int> seen;
    AppHarness phone;
    Watcher* watcher = nullptr;
    phone.registerScene("Main", [&](Scene& s) { watcher = &s.createObject("W").addComponent<Watcher>(source, seen); });
    phone.loadScene("Main");
    phone.step(3);
    EXPECT_EQ(watcher->frames, 3);
    source.onNext(1);
    watcher->sceneObject().destroy();
    source.onNext(2);
    phone.step(2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(source.observerCount(), 0u);
}

TEST(ReactiveTest, DelayFrameDeliversOneFrameLater)
{
    AppHarness phone;
    Subject<Unit> restart;
    std::vector<std::uint64_t> at;
    auto sub = phone.run([&] {
        return restart.asObservable().delayFrame(1).subscribe([&](Unit) { at.push_back(phone.clock().frameCount()); });
    });
    phone.step();
    restart.onNext();
    EXPECT_TRUE(at.empty());
    phone.step();
    EXPECT_EQ(at, (std::vector<std::uint64_t>{2}));
    restart.onNext();
    sub.dispose();
    phone.step();
    EXPECT_EQ(at.size(), 1u);
}

}  // namespace
