// The profile panel's texts and the avatar data and views.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "foundation/AvatarData.hpp"
#include "foundation/AvatarViews.hpp"
#include "foundation/UserProfile.hpp"
#include "foundation/UserProfileView.hpp"
#include "platform/reactive/Subject.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/ui/UiDriver.hpp"

namespace {

using Avatar::AvatarDatum;
using Avatar::AvatarOrderTable;
using platform::Scene;
using platform::SceneObject;
using platform::Sprite;

// Feeds one user to two views in the same scene: Profile is wired for the combined record line,
// Split for three separate counts. Both must agree with the same expected text.
TEST(UserProfileViewTest, FillsTheRecordLineOrTheThreeCountsAndDashesForTheBot)
{
    // Two wins and one loss give 2 / 3 = 66.67%, and a rate of 1499.5 shows as 1500 while 1600.4
    // shows as 1600. With no games the percentage is 0.00% instead of a division by zero. The bot
    // row carries real numbers, so its dashes must come from the uuid and not from missing data.
    const struct {
        const char* what;
        const char* uuid;
        UserData::Profile profile;
        const char* battle;
        const char* percent;
        const char* rate;
    } cases[] = {
        {"no games", "u1", {0, 0, 0, 1500.0f, 1}, "0勝  0敗  0分", "0.00%", "1500"},
        {"halves round away from zero", "u2", {2, 1, 0, 1499.5f, 1}, "2勝  1敗  0分", "66.67%", "1500"},
        {"below a half", "u3", {1, 3, 0, 1600.4f, 1}, "1勝  3敗  0分", "25.00%", "1600"},
        {"the bot", "BotUuid", {9, 9, 9, 2000.0f, 1}, "----勝  ----敗  ----分", "----%", "----"},
    };
    for (const auto& c : cases) {
        // A fresh phone for each row keeps texts written by one case from satisfying the next.
        platform::AppHarness phone;
        phone.registerScene("Profile", [](Scene& scene) {
            SceneObject& root = scene.createObject("Profile");
            for (const char* name : {"Name", "Battle", "Win", "Lose", "Even", "Percent", "Rate"})
                root.createChild(name).addComponent<platform::Text>();
            auto& view = root.addComponent<GenericUIParts::UserProfileView>();
            const auto text = [&](const char* name) { return root.find(name)->getComponent<platform::Text>(); };
            // The fields go by position: name, battle line, win, lose, even, percent, rate. A null
            // marks a text this view does not have, and OutPut has to skip it.
            view.SetSceneData({text("Name"), text("Battle"), nullptr, nullptr, nullptr, text("Percent"), text("Rate")});
            SceneObject& split = scene.createObject("Split");
            for (const char* name : {"Win", "Lose", "Even"}) split.createChild(name).addComponent<platform::Text>();
            auto& three = split.addComponent<GenericUIParts::UserProfileView>();
            const auto part = [&](const char* name) { return split.find(name)->getComponent<platform::Text>(); };
            three.SetSceneData({nullptr, nullptr, part("Win"), part("Lose"), part("Even"), nullptr, nullptr});
        });
        phone.loadScene("Profile");
        platform::UiDriver ui(phone.context());
        const UserData user(c.uuid, "たろう", std::make_shared<UserData::Profile>(c.profile));
        ui.get("Profile").getComponent<GenericUIParts::UserProfileView>()->OutPut(user);
        ui.get("Split").getComponent<GenericUIParts::UserProfileView>()->OutPut(user);
        EXPECT_EQ(ui.text("Profile/Name"), "たろう") << c.what;
        EXPECT_EQ(ui.text("Profile/Battle"), c.battle) << c.what;
        EXPECT_EQ(ui.text("Profile/Percent"), c.percent) << c.what;
        EXPECT_EQ(ui.text("Profile/Rate"), c.rate) << c.what;
        EXPECT_EQ(ui.text("Profile/Win"), "") << c.what;  // not wired: left alone
        const std::string battle = c.battle;
        // Each part carries its own suffix, so joining them with two spaces rebuilds the record
        // line and one expected string serves both views.
        EXPECT_EQ(ui.text("Split/Win") + "  " + ui.text("Split/Lose") + "  " + ui.text("Split/Even"), battle) << c.what;
    }
}

TEST(UserProfileTest, CountsFromNumbersOrTextsThatMayNotRead)
{
    const GenericUIParts::UserProfile numbers(3, 1, 0, 1520.5f);
    // Three wins, one loss and no draws make 4 games, and 3 / 4 gives 75%.
    EXPECT_EQ(numbers.battleCount(), 4);
    EXPECT_FLOAT_EQ(numbers.winPercent(), 75.0f);
    // Counts given as text are read leniently: spaces around a number are accepted, and text that
    // is not a number counts as 0 instead of throwing.
    const GenericUIParts::UserProfile texts("12", "x", " 3 ", "1499.5");
    EXPECT_EQ(texts.winCount(), 12);
    EXPECT_EQ(texts.loseCount(), 0);
    EXPECT_EQ(texts.evenCount(), 3);
    EXPECT_FLOAT_EQ(texts.rate(), 1499.5f);
    // An empty text, an exponent form and a number too large for 32 bits all count as 0, so the
    // percentage must also cope with zero games.
    const GenericUIParts::UserProfile none("", "1e3", "9999999999", "abc");
    EXPECT_EQ(none.battleCount(), 0);
    EXPECT_EQ(none.winPercent(), 0.0f);
    EXPECT_EQ(none.rate(), 0.0f);
    // The sum stops at the largest int; plain addition of 2147483647 and 1 would overflow.
    EXPECT_EQ(GenericUIParts::UserProfile(2147483647, 1, 0, 0).battleCount(), 2147483647);
}

TEST(AvatarDataTest, TheSharedTableAndLookUps)
{
    const AvatarOrderTable& shared = AvatarOrderTable::Shared();
    // The lookups below rely on ids starting at 0, which makes 11 the last valid id and 12 the
    // first one past the end.
    ASSERT_EQ(shared.Data().size(), 12u);
    EXPECT_EQ(shared.FindById(0)->FrontVisual(), Sprite("avatar_00"));
    EXPECT_EQ(shared.FindById(11)->SideVisual(), Sprite("avatar_11_side"));
    // Ids 3 and 4 sit on either side of the change from Male to Female.
    EXPECT_EQ(shared.FindById(3)->Category(), Avatar::Category::Male);
    EXPECT_EQ(shared.FindById(4)->Category(), Avatar::Category::Female);
    EXPECT_EQ(shared.FindById(8)->Category(), Avatar::Category::Other);
    // An unknown id gives a null pointer, so callers must check before dereferencing.
    EXPECT_EQ(shared.FindById(12), nullptr);
    EXPECT_EQ(shared.FindById(-1), nullptr);

    // Nothing rejects a repeated id when the table is built; the lookup settles it.
    const AvatarOrderTable twice({{Sprite("a"), Sprite("a_s"), 5, Avatar::Category::Male},
                                  {Sprite("b"), Sprite("b_s"), 5, Avatar::Category::Female}});
    EXPECT_EQ(twice.FindById(5)->FrontVisual(), Sprite("a"));  // the first in table order
    EXPECT_EQ(Avatar::AvatarIdHelper::ToAvatarIdInServer(0), 1);
}

// A chooser that tells views which avatar is selected.
class Chooser : public platform::Component, public Avatar::Interfaces::IChangeSelectedAvatar {
public:
    // Views get only the observable side, while the test pushes values through the public subject.
    // An empty optional means that nothing is selected.
    platform::Observable<std::optional<AvatarDatum>> OnChanged() const override { return selected.asObservable(); }
    platform::Subject<std::optional<AvatarDatum>> selected;
};

TEST(AvatarViewsTest, ViewsFollowTheChooserAndShowIdsFromTheTable)
{
    platform::AppHarness phone;
    phone.registerScene("Avatars", [](Scene& scene) {
        SceneObject& chooser = scene.createObject("Chooser");
        chooser.addComponent<Chooser>();
        // No call here hands the chooser to the viewer; the viewer is merely placed beneath it in
        // the object tree.
        SceneObject& preview = chooser.createChild("Preview");
        preview.addComponent<Avatar::AvatarViewer>().SetSceneData(preview.addComponent<platform::Image>());
        SceneObject& side = scene.createObject("Side");
        // The final true selects the side picture, which is why id 9 shows avatar_09_side below.
        side.addComponent<Avatar::SimpleAvatarView>().SetSceneData(AvatarOrderTable::Shared(),
                                                                   side.addComponent<platform::Image>(), true);
    });
    phone.loadScene("Avatars");
    // Gives the viewer a step to start listening before the first selection is sent.
    phone.step();
    platform::UiDriver ui(phone.context());
    auto& chooser = *ui.get("Chooser").getComponent<Chooser>();
    auto& preview = ui.widget<platform::Image>("Chooser/Preview");

    chooser.selected.onNext(*AvatarOrderTable::Shared().FindById(7));
    EXPECT_TRUE(preview.enabled());
    EXPECT_EQ(preview.sprite(), Sprite("avatar_07"));
    // Clearing the selection hides the image, so the SetAvatar call that follows acts on a hidden
    // one.
    chooser.selected.onNext(std::nullopt);
    EXPECT_FALSE(preview.enabled());
    ui.get("Chooser/Preview").getComponent<Avatar::AvatarViewer>()->SetAvatar(*AvatarOrderTable::Shared().FindById(2));
    EXPECT_EQ(preview.sprite(), Sprite("avatar_02"));
    EXPECT_FALSE(preview.enabled());  // setting the picture does not show it

    auto& view = *ui.get("Side").getComponent<Avatar::SimpleAvatarView>();
    auto& image = ui.widget<platform::Image>("Side");
    // Unlike the viewer, this view takes a bare id and looks it up in the table it was given.
    view.Output(9);
    EXPECT_TRUE(image.enabled());
    EXPECT_EQ(image.sprite(), Sprite("avatar_09_side"));
    // An id missing from the table hides the image and logs a warning instead of throwing or
    // leaving the old picture visible.
    view.Output(-1);
    EXPECT_FALSE(image.enabled());
    EXPECT_TRUE(phone.log().contains(platform::LogLevel::Warning, "Id -1 is not found."));
}

}  // namespace
