/*
 * Exercises the driver that tests use in place of a player: it finds objects by path, reads what
 * they show and taps them. One scene holds a canvas with a title, a button and an image, plus a
 * dialog that starts inactive and is kept across loads. Taps go through the same modal layer rule
 * a player meets, so opening the dialog cuts off the canvas until its own button closes it again.
 * Actions run with the phone's context current, and no context is current outside them.
 */
#include "platform/ui/UiDriver.hpp"

#include "UiFixture.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Button.hpp"

using namespace platform;

namespace {

class UiDriverTest : public UiFixture {
protected:
    void SetUp() override
    {
        build([](Scene& scene) {
            SceneObject& canvas = scene.createObject("Canvas");
            canvas.createChild("Title").addComponent<Text>().setText("<b>Top</b>");
            SceneObject& play = canvas.createChild("Play");
            play.addComponent<Button>();
            play.createChild("Label").addComponent<Text>().setText("対戦");
            canvas.createChild("Avatar").addComponent<Image>().setSprite(Sprite("avatar_3"));

            // A dialog kept across loads, drawn over every scene.
            SceneObject& dialog = scene.createObject("Dialog");
            // While the dialog is active, this component makes the driver refuse taps on the
            // canvas beneath.
            dialog.addComponent<ModalLayer>();
            dialog.createChild("Message").addComponent<Text>().setText("接続に失敗しました");
            dialog.createChild("Close").addComponent<Button>();
            dialog.setActive(false);
            scene.manager().keepAcrossLoads(dialog);
        });
    }
};

TEST_F(UiDriverTest, ObjectsAreFoundByPathAndRead)
{
    EXPECT_EQ(ui.text("Canvas/Title"), "<b>Top</b>");  // plain text, no markup
    EXPECT_EQ(ui.text("Canvas/Play/Label"), "対戦");
    EXPECT_EQ(ui.sprite("Canvas/Avatar"), Sprite("avatar_3"));
    // Title has no Image, and sprite() answers that with an empty Sprite, while text() on an
    // object without Text throws. Likewise find() gives null for an unknown path where get()
    // throws.
    EXPECT_EQ(ui.sprite("Canvas/Title"), Sprite());
    EXPECT_TRUE(ui.isActive("Canvas/Play"));
    EXPECT_TRUE(ui.interactable("Canvas/Play"));
    EXPECT_FALSE(ui.isActive("Dialog"));
    EXPECT_NE(ui.find("Dialog/Message"), nullptr);  // inactive objects are found
    EXPECT_EQ(ui.find("Canvas/Nothing"), nullptr);
    EXPECT_THROW(ui.get("Nowhere"), std::invalid_argument);
    EXPECT_THROW(ui.text("Canvas/Avatar"), std::invalid_argument);
    // The dialog's message is absent because its parent is inactive.
    EXPECT_EQ(ui.visibleTexts(), (std::vector<std::string>{"<b>Top</b>", "対戦"}));
    EXPECT_NE(ui.dump().find("Dialog (inactive)"), std::string::npos);
}

TEST_F(UiDriverTest, AnActiveModalLayerStopsTapsToWhatIsBeneath)
{
    int plays = 0, closes = 0;
    Subscription a = ui.widget<Button>("Canvas/Play").onClick().subscribe([&](Unit) { ++plays; });
    // The handler hides the dialog itself, which is what lets the last tap on Play through.
    Subscription b = ui.widget<Button>("Dialog/Close").onClick().subscribe([&](Unit) {
        ++closes;
        ui.get("Dialog").setActive(false);
    });
    EXPECT_TRUE(ui.tap("Canvas/Play"));
    EXPECT_FALSE(ui.tap("Dialog/Close"));  // hidden

    ui.get("Dialog").setActive(true);
    EXPECT_FALSE(ui.tap("Canvas/Play"));
    EXPECT_NE(ui.lastRefusal().find("modal layer \"Dialog\""), std::string::npos);
    // The kept dialog's text comes after the scene's own.
    EXPECT_EQ(ui.visibleTexts().back(), "接続に失敗しました");
    EXPECT_TRUE(ui.tap("Dialog/Close"));
    EXPECT_TRUE(ui.tap("Canvas/Play"));
    // Of three taps on Play the middle one is refused, leaving 2; Close was refused while hidden,
    // leaving 1.
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(closes, 1);
}

TEST_F(UiDriverTest, ActionsRunWithThePhoneCurrent)
{
    // Starts as null and is filled in by the click handler, so the last check also proves that the
    // handler ran.
    AppContext* during = nullptr;
    Subscription s =
        ui.widget<Button>("Canvas/Play").onClick().subscribe([&](Unit) { during = AppContext::tryCurrent(); });
    EXPECT_EQ(AppContext::tryCurrent(), nullptr);
    EXPECT_TRUE(ui.tap("Canvas/Play"));
    EXPECT_EQ(during, &phone.context());
}

}  // namespace
