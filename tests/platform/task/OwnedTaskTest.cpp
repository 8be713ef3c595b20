#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/runtime/AppHarness.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/task/DestroyToken.hpp"
#include "platform/task/FrameAwaits.hpp"
#include "platform/task/Task.hpp"

using namespace platform;
using namespace std::chrono_literals;

namespace {

using Trace = std::vector<std::string>;

// A game flow in the shape the game code has: started from onStart without being
// awaited, with a token tied to the object's life, catching the cancellation.
class Flow : public Component {
public:
    explicit Flow(Trace& trace) : trace_(&trace) {}
    int turns = 0;
    bool useToken = true;

protected:
    void onStart() override { loop().forget(); }

private:
    Task<void> loop()
    {
        const CancellationToken token = useToken ? cancellationTokenOnDestroy(*this) : CancellationToken::none();
        try {
            for (;;) {
                co_await delay(100ms, token);
                ++turns;
                trace_->push_back("turn");
            }
        } catch (const OperationCanceledException&) {
            trace_->push_back("cancelled");
            throw;
        }
    }
    Trace* trace_;
};

class OwnedTaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        phone.registerScene("Game",
                            [this](Scene& scene) { flow = &scene.createObject("Flow").addComponent<Flow>(trace); });
        phone.registerScene("Other", [](Scene& scene) { scene.createObject("Nothing"); });
    }
    Trace trace;
    AppHarness phone;
    Flow* flow = nullptr;
};

TEST_F(OwnedTaskTest, DestroyTokenEndsTheFlowWhenTheSceneGoes)
{
    phone.loadScene("Game");
    phone.runFor(250ms);
    EXPECT_EQ(trace, (Trace{"turn", "turn"}));
    phone.scenes().loadScene("Other");
    phone.step();
    EXPECT_EQ(trace, (Trace{"turn", "turn"}));
    phone.step();
    EXPECT_EQ(trace, (Trace{"turn", "turn", "cancelled"}));
    phone.runFor(1s);
    EXPECT_EQ(trace.size(), 3u);
    // The forgotten flow ended with a cancellation: nothing logged.
    EXPECT_EQ(phone.log().count(LogLevel::Error), 0u);
}

TEST_F(OwnedTaskTest, AMemberFlowOfADestroyedComponentNeverContinuesEvenWithoutAToken)
{
    phone.registerScene("Untokened", [this](Scene& scene) {
        flow = &scene.createObject("Flow").addComponent<Flow>(trace);
        flow->useToken = false;
    });
    phone.loadScene("Untokened");
    phone.runFor(150ms);
    ASSERT_EQ(trace, (Trace{"turn"}));
    Ref<Flow> ref = flow;
    flow->sceneObject().destroy();
    EXPECT_FALSE(ref.alive());
    phone.runFor(1s);
    EXPECT_EQ(trace, (Trace{"turn", "cancelled"}));
}

TEST_F(OwnedTaskTest, TokenOfSomethingAlreadyDestroyedIsAlreadyCancelled)
{
    phone.loadScene("Game");
    Ref<Flow> ref = flow;
    SceneObject& object = flow->sceneObject();
    const CancellationToken before = cancellationTokenOnDestroy(object);
    object.destroy();
    EXPECT_TRUE(before.isCancellationRequested());
    EXPECT_TRUE(cancellationTokenOnDestroy(object).isCancellationRequested());
    EXPECT_FALSE(ref.alive());
}

TEST_F(OwnedTaskTest, ComponentTokenEndsWithTheComponentAlone)
{
    phone.loadScene("Game");
    const CancellationToken objectToken = cancellationTokenOnDestroy(flow->sceneObject());
    const CancellationToken componentToken = cancellationTokenOnDestroy(*flow);
    flow->destroy();
    EXPECT_TRUE(componentToken.isCancellationRequested());
    EXPECT_FALSE(objectToken.isCancellationRequested());
}

}  // namespace
