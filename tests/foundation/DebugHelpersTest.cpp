// The debug components: the crash rhythm, the auto-play switch, the release
// eraser, the log display and the circle's draw order.
#include <gtest/gtest.h>

#include <thread>

#include "foundation/DebugHelpers.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/ui/DrawList.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiFactory.hpp"

namespace {

using platform::Scene;
using platform::SceneObject;

// Loads one scene whose canvases hold the debug components, wired by hand with SetSceneData. An
// otherwise empty second scene is there for the test that has to leave the first one.
class DebugHelpersTest : public ::testing::Test {
protected:
    DebugHelpersTest() : ui(phone.context())
    {
        phone.registerScene("Debug", [](Scene& scene) {
            SceneObject& root = platform::makeCanvas(scene, "Debug");
            root.addComponent<DebugInfo::CrashTrigger>();
            platform::Text& label = platform::makeText(root, "Auto", "Now:\nManual");
            root.addComponent<DebugInfo::DebugAutoPlaySelector>().SetSceneData(label);
            SceneObject& unlock = platform::makeButton(root, "UnLockAll", "全解放").sceneObject();
            platform::makeText(root, "Version", "v1.11.0");
            // The null entry beside the button must be passed over without harm. Version is not in
            // the list, so it serves as the item that has to stay visible.
            root.addComponent<DebugInfo::WhenReleaseEraser>().SetSceneData({&unlock, nullptr});
            SceneObject& console = platform::makeCanvas(scene, "Console");
            platform::Text& line = platform::makeText(console, "Line", "");
            line.sceneObject().addComponent<DebugInfo::LogDisplay>().SetSceneData(line);
            SceneObject& board = platform::makeCanvas(scene, "Board");
            // The order of creation matters: Cell, Circle and Disc become children 0, 1 and 2, so
            // the circle starts underneath the disc.
            platform::makePanel(board, "Cell", platform::theme::board_felt);
            platform::Image& circle = platform::makeImage(board, "Circle", "mark_last");
            platform::makePanel(board, "Disc", platform::theme::disc_black);
            board.addComponent<Animation::MoveCircleSupport>().SetSceneData(circle);
        });
        phone.registerScene("Other", [](Scene& scene) { scene.createObject("Other"); });
        phone.loadScene("Debug");
    }

    int crashes()
    {
        int count = 0;
        for (const auto& line : phone.log().lines(platform::LogLevel::Error))
            count += line.find(DebugInfo::CrashTrigger::Message) != std::string::npos;
        return count;
    }

    // The phone must be declared before the driver, because members are built in this order and
    // the driver takes the phone's context.
    platform::AppHarness phone;
    platform::UiDriver ui;
};

TEST_F(DebugHelpersTest, ACrashComesTheFrameAfterTheStartThenEverySixtyOneFrames)
{
    auto& trigger = *ui.get("Debug").getComponent<DebugInfo::CrashTrigger>();
    phone.step(5);
    EXPECT_EQ(crashes(), 0);
    // Counted from this start, the crashes fall on frames 1, 62 and 123. The steps stop just
    // before and just after the second one, so a rhythm off by a single frame fails.
    trigger.CrashStart();
    phone.step();
    EXPECT_EQ(crashes(), 1);
    trigger.CrashStart();  // no change to the rhythm
    phone.step(60);
    EXPECT_EQ(crashes(), 1);
    phone.step();
    EXPECT_EQ(crashes(), 2);
    phone.step(61);
    EXPECT_EQ(crashes(), 3);
    EXPECT_TRUE(ui.isActive("Debug"));  // the loop goes on
}

TEST_F(DebugHelpersTest, TheAutoPlaySwitchFlipsAndSaysWhichItIs)
{
    auto& selector = *ui.get("Debug").getComponent<DebugInfo::DebugAutoPlaySelector>();
    EXPECT_FALSE(phone.run([] { return DebugInfo::DebugAutoPlaySelector::AutoControl(); }));
    // The flag and the label are both read after each click, so a change that updates one without
    // the other is caught. The second click brings both back to where they began.
    selector.OnClick();
    EXPECT_EQ(ui.text("Debug/Auto"), "Now:\nAuto");
    EXPECT_TRUE(phone.run([] { return DebugInfo::DebugAutoPlaySelector::AutoControl(); }));
    selector.OnClick();
    EXPECT_EQ(ui.text("Debug/Auto"), "Now:\nManual");
    EXPECT_FALSE(phone.run([] { return DebugInfo::DebugAutoPlaySelector::AutoControl(); }));
}

TEST_F(DebugHelpersTest, DebugItemsAreHiddenInRelease)
{
    // No frame is stepped here: loading the scene in the fixture is already enough for the eraser
    // to hide its items.
    EXPECT_FALSE(ui.isActive("Debug/UnLockAll"));
    EXPECT_TRUE(ui.isActive("Debug/Version"));
}

TEST_F(DebugHelpersTest, TheLogDisplayShowsTheLatestMessageAcrossSceneLoads)
{
    phone.run([&] { phone.log().info("first"); });
    EXPECT_EQ(ui.text("Console/Line"), "first");
    // The join guarantees that the message has been logged before the next check, so the old text
    // there means that the display waits for a frame, not that the thread was late.
    std::thread([&] { phone.log().warning("from a worker"); }).join();
    EXPECT_EQ(ui.text("Console/Line"), "first");  // not touched off the main thread
    phone.step();
    EXPECT_EQ(ui.text("Console/Line"), "from a worker");

    phone.loadScene("Other");
    ASSERT_NE(ui.find("Console/Line"), nullptr);  // its parent stays
    phone.run([&] { phone.log().error("after the load"); });
    EXPECT_EQ(ui.text("Console/Line"), "after the load");
    // With the display gone, the next message and frame must not reach the destroyed object. There
    // is nothing left to compare, so getting to the end is the check.
    ui.get("Console").destroy();
    phone.run([&] { phone.log().info("nobody listens"); });
    phone.step();
}

TEST_F(DebugHelpersTest, TheCircleMovesInTheDrawOrder)
{
    // A draw list is a snapshot, so it is built afresh for each question. A higher index means
    // drawn later, on top of the earlier items.
    const auto order = [&] {
        const platform::DrawList list = platform::buildDrawList(phone.context());
        return std::pair(list.indexOf("Board/Circle"), list.indexOf("Board/Disc"));
    };
    auto [circle, disc] = order();
    EXPECT_LT(circle, disc);
    // Index 2 is the last of the three places, which turns the order into Cell, Disc, Circle.
    ui.get("Board").getComponent<Animation::MoveCircleSupport>()->SetSiblingIndex(2);
    std::tie(circle, disc) = order();
    EXPECT_GT(circle, disc);
    // A negative index is held at 0 and puts the circle behind its siblings.
    ui.get("Board").getComponent<Animation::MoveCircleSupport>()->SetSiblingIndex(-3);
    EXPECT_EQ(ui.get("Board/Circle").siblingIndex(), 0u);
}

}  // namespace
