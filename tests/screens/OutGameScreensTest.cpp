// My page, the records list and the rankings through the driver against the real local
// server: the phone registers through the wizard, other players are made over HTTP.
#include <httplib.h>

#include "StartupFixture.hpp"
#include "foundation/NoticeAccessor.hpp"
#include "foundation/PrefsKey.hpp"
#include "foundation/net/OstrelApiAccessor.hpp"
#include "game/viewgame/ViewGameScene.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/DrawList.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/PointerInput.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Theme.hpp"
#include "screens/mypage/MyPageController.hpp"
#include "screens/mypage/MyPageScene.hpp"
#include "screens/ranking/RankingBehaviour.hpp"
#include "screens/ranking/RankingScene.hpp"
#include "screens/records/RecordSelectScene.hpp"
#include "screens/records/RecordSelector.hpp"

namespace screentest {
namespace {

// The tests run the scenes inside the test process, tap widgets by their path and compare what is
// shown with the server's accounts, its recorded calls and the phone's prefs. SetUp signs the
// phone up as henry and keeps its uuid in me; rivals and their games are posted to the server
// directly and reach the screens when these fetch them. Frames advance when a test steps the
// harness, so Open, Idle and StepUntil are what lets replies arrive. A server fault is injected
// just before the tap or scene load that should meet it.
struct Player {
    std::string uuid;
    std::string token;
};

// Ends in a slash, so a widget's name can be appended as it is.
constexpr const char* Profile = "MyPage/Page/Profile/";
constexpr const char* Move = "f5d6c3";

class OutGameScreensTest : public StartupFixture {
protected:
    // The scenes are registered before the phone starts, so that a test can load them by name. A
    // failed ASSERT in here makes GoogleTest skip the test body.
    void SetUp() override
    {
        StartupFixture::SetUp();
        MyPage::RegisterMyPageScene(phone().harness.scenes());
        RecordSelect::Select::RegisterRecordSelectScene(phone().harness.scenes());
        Ranking::RegisterRankingScene(phone().harness.scenes());
        ViewGame::RegisterViewGameScene(phone().harness.scenes());
        phone().Start();
        ASSERT_TRUE(phone().RunToTop("henry"));
        // The title's own requests should be over before a test counts calls or injects a fault.
        ASSERT_TRUE(phone().StepUntil([&] { return phone().TitleSettled(); }));
        me = phone().prefs().getString(PrefsKey::UuidKey, "");
    }

    // Sends a form request as another client would, outside the phone. The token is optional
    // because users/register has none to give yet. A refusal by the server still comes back as
    // JSON, so callers have to look at the reply; a missing reply or a body that is not JSON
    // throws, which GoogleTest reports as a failed test.
    nlohmann::json Post(const std::string& action, httplib::Params params, const std::string& token = "")
    {
        params.emplace("api_key", nettest::ApiKey);
        // The client takes host and port apart: the scheme is cut off, then the colon divides the
        // rest.
        const std::string address = Server().Address().substr(std::string("http://").size());
        httplib::Client client(address.substr(0, address.find(':')), std::stoi(address.substr(address.find(':') + 1)));
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Token " + token);
        const auto reply = client.Post("/v1/" + action, headers, params);
        if (!reply) throw std::runtime_error(action + ": no reply");
        return nlohmann::json::parse(reply->body);
    }
    Player NewPlayer(const std::string& name)
    {
        const auto reply = Post("users/register", {{"name", name}, {"pass", "pass-" + name}, {"gender", "1"}});
        // at() throws when a field is missing, so a refused sign-up cannot pass on an empty uuid
        // or token.
        return {reply.at("uuid"), reply.at("token")};
    }
    // result: 1 white wins, 2 black wins, 3 draw.
    void Game(const Player& poster, const std::string& black, const std::string& white, int result = 2)
    {
        // The request carries the poster's token; in the calls below the poster is one of the two
        // players. With the default result the player given as black wins.
        const auto reply = Post(
            "result/save", {{"black", black}, {"white", white}, {"record", Move}, {"result", std::to_string(result)}},
            poster.token);
        ASSERT_EQ(reply.value("status", ""), "success") << reply.dump();
    }

    // Stores draws between the phone's player and as many rivals as the count needs. With 31,
    // rival0 to rival9 play three games each and rival10 plays one; with 12, four rivals are
    // enough.
    void SeedGames(int count, const std::string& record = Move)
    {
        // Three games with each rival: the server takes three a minute per pair.
        for (int i = 0, games = 0; games < count; ++i) {
            const Player rival = NewPlayer("rival" + std::to_string(i));
            for (int g = 0; g < 3 && games < count; ++g, ++games) {
                // Colours alternate: the rival has black in games 0 and 2, the phone's player in
                // game 1.
                const auto reply = Post("result/save",
                                        {{"black", g % 2 ? me : rival.uuid},
                                         {"white", g % 2 ? rival.uuid : me},
                                         {"record", record},
                                         {"result", "3"}},
                                        rival.token);
                ASSERT_EQ(reply.value("status", ""), "success") << reply.dump();
            }
        }
    }
    // Takes the end of the loading cover as the sign that the requests are done. The cover has to
    // be up already when this is called, or it returns at once; that is why most callers step a
    // frame first.
    bool Idle()
    {
        return phone().StepUntil([&] { return !phone().Loading(); });
    }
    bool Open(const std::string& scene)
    {
        phone().harness.loadScene(scene);
        // The scene needs these frames to start and raise its loading cover before Idle looks for
        // it.
        phone().harness.step(2);
        return Idle();
    }
    // As the title does: the page gets the fetched profile.
    MyPage::MyPageController& OpenMyPage()
    {
        EXPECT_TRUE(Open("MyPage"));
        // Scene objects are looked up inside harness.run, with the app's context in force. The
        // pointer is good only while this scene stays loaded.
        auto* page = phone().harness.run(
            [&] { return phone().harness.context().scenes().findObjectOfType<MyPage::MyPageController>(); });
        const auto account = AccountOf(me);
        // Name and rate are taken from the server's account, so the page shows what a fetch would
        // have brought.
        const UserData status(me, account.at("name"),
                              std::make_shared<UserData::Profile>(0, 0, 0, account.at("rate").get<float>(), -1));
        phone().harness.run([&] { page->SetStatus(status); });
        phone().harness.step();
        return *page;
    }
    // An unknown uuid gives a null value, on which the callers' at() throws instead of comparing
    // with nothing.
    nlohmann::json AccountOf(const std::string& uuid)
    {
        for (const auto& account : Server().Accounts())
            if (account.at("uuid") == uuid) return account;
        return {};
    }
    // Goes through the name form as a user would and returns true once a dialog is up, whether it
    // tells of success or of an error. The caller reads the dialog and must close it before the
    // next rename.
    bool Rename(const std::string& name)
    {
        auto ui = phone().ui();
        if (!ui.tap(std::string(Profile) + "NameEdit")) return false;
        phone().harness.step();
        // The form opens with the old name in the focused field: the user deletes it and
        // types, with no click on the field.
        auto& keys = platform::PointerInput::of(phone().harness.context());
        const auto& field = ui.widget<platform::InputField>(std::string(Profile) + "NameField");
        // One backspace for each UTF-16 unit: henry takes five. The length is read once, before
        // the text begins to shrink.
        for (std::size_t i = field.length16(); i > 0; --i) keys.backspace();
        keys.textInput(name);
        // The field must hold the whole name, even one that is too long; so the refusal tested is
        // the page's own and not a cut made while typing.
        if (field.text() != name) return false;
        if (!ui.tap(std::string(Profile) + "NameSend")) return false;
        return phone().StepUntil([&] { return phone().DialogOpen(); });
    }
    // A recorded call keeps its fields as pairs of name and value. A missing field gives the same
    // empty string as an empty one.
    static std::string FieldOf(const nlohmann::json& call, const std::string& name)
    {
        for (const auto& field : call.at("fields"))
            if (field.at(0) == name) return field.at(1);
        return "";
    }
    std::string ShownName() { return phone().ui().text(std::string(Profile) + "Name"); }

    std::string me;
};

TEST_F(OutGameScreensTest, RenameFollowsTheNameRuleInUtf16UnitsAndServerRefusalsLeaveThePageUsable)
{
    OpenMyPage();
    EXPECT_EQ(ShownName(), "henry");

    // Eleven units, blank, the same name: refused here, nothing sent.
    struct Refused {
        const char* name;
        const char* message;
    };
    // The first name is three times three characters plus two, eleven units, one above the limit.
    for (const Refused& c :
         {Refused{"なまえなまえなまえなま", MyPage::NameInput::LengthError},
          Refused{"   ", MyPage::NameInput::LengthError}, Refused{"henry", MyPage::NameInput::SameNameError}}) {
        ASSERT_TRUE(Rename(c.name)) << c.name;
        EXPECT_EQ(phone().DialogTitle(), "Error");
        EXPECT_EQ(phone().DialogMessage(), c.message) << c.name;
        EXPECT_FALSE(phone().Loading());
        ASSERT_TRUE(phone().PressDialog());
        // The edit button is back, so the form has closed and the next round can open it again.
        EXPECT_TRUE(phone().ui().isActive(std::string(Profile) + "NameEdit"));
    }
    // Counted after the three refusals: the checks were made on the phone.
    EXPECT_EQ(CallCount("users/change_name"), 0);

    // The server refusing or not answering.
    struct Fault {
        const char* fault;
        const char* message;
    };
    for (const Fault& f :
         {Fault{"failed", MyPage::NameInput::LengthError}, Fault{"non_json", MyPage::NameInput::ServerError}}) {
        // The fault has to be used up by this one rename, since the last rename below needs a
        // server that answers normally.
        Server().Inject("users/change_name", f.fault);
        ASSERT_TRUE(Rename("ほかのなまえ")) << f.fault;
        EXPECT_EQ(phone().DialogTitle(), "Error");
        EXPECT_EQ(phone().DialogMessage(), f.message) << f.fault;
        EXPECT_FALSE(phone().Loading());
        ASSERT_TRUE(phone().PressDialog());
        // Neither the stored nor the shown name may change before the server has accepted the new
        // one.
        EXPECT_EQ(phone().prefs().getString(PrefsKey::NameKey, ""), "henry");
        EXPECT_EQ(ShownName(), "henry");
    }

    // Ten units (thirty bytes of UTF-8) are accepted and reach the server.
    const std::string ten = "なまえなまえなまえな";
    ASSERT_TRUE(Rename(ten));
    EXPECT_EQ(phone().DialogTitle(), "Succeeded");
    EXPECT_EQ(phone().DialogMessage(), MyPage::MyPageController::NameChanged);
    EXPECT_FALSE(phone().Loading());
    // The new name must agree in three places: the server's account, the phone's prefs and the
    // page.
    EXPECT_EQ(AccountOf(me).at("name"), ten);
    EXPECT_EQ(phone().prefs().getString(PrefsKey::NameKey, ""), ten);
    EXPECT_EQ(ShownName(), ten);
}

TEST_F(OutGameScreensTest, AvatarChangeReachesTheServerAndARefusalKeepsTheOldOne)
{
    OpenMyPage();
    const int before = phone().prefs().getInt(PrefsKey::AvatarIdKey, -1);
    auto ui = phone().ui();
    const std::string chooser = "MyPage/AvatarSelect/Card/";
    // Picks an avatar in the chooser and sends it. The grid has four avatars a row, so id 7 is
    // Row1/Avatar7 (7 / 4 = 1). A failed ASSERT leaves only this lambda, not the test around it.
    auto choose = [&](int id) {
        ASSERT_TRUE(ui.tap("MyPage/Page/AvatarChange"));
        phone().harness.step();
        ASSERT_TRUE(ui.isActive("MyPage/AvatarSelect"));
        ASSERT_TRUE(ui.tap(chooser + "Grid/Row" + std::to_string(id / 4) + "/Avatar" + std::to_string(id)));
        phone().harness.step();
        ASSERT_TRUE(ui.tap(chooser + "Submit"));
        phone().harness.step();
        ASSERT_TRUE(Idle());
    };

    // The first attempt meets the error and the second, with the same avatar, does not; so the old
    // value seen in between is due to the refusal.
    Server().Inject("users/change_avatar", "500");
    choose(7);
    ASSERT_TRUE(phone().DialogOpen());
    EXPECT_EQ(phone().DialogTitle(), "Failed");
    EXPECT_EQ(phone().DialogMessage(), MyPage::MyPageController::AvatarFailed);
    ASSERT_TRUE(phone().PressDialog());
    EXPECT_EQ(phone().prefs().getInt(PrefsKey::AvatarIdKey, -1), before);
    // The chooser closes after a failure too, which lets the next attempt start from the page.
    EXPECT_FALSE(ui.isActive("MyPage/AvatarSelect"));

    choose(7);
    EXPECT_FALSE(phone().DialogOpen());
    EXPECT_EQ(AccountOf(me).at("avatar"), 8) << "the server counts avatars from 1";
    EXPECT_EQ(phone().prefs().getInt(PrefsKey::AvatarIdKey, -1), 7);
    // The picture's name carries the phone's number, 7, and not the server's 8.
    EXPECT_EQ(ui.sprite("MyPage/Page/AvatarFrame/Avatar").name(), "avatar_07");

    // Back sends nothing.
    const int calls = CallCount("users/change_avatar");
    ASSERT_TRUE(ui.tap("MyPage/Page/AvatarChange"));
    phone().harness.step();
    ASSERT_TRUE(ui.tap(chooser + "Back"));
    phone().harness.step();
    EXPECT_EQ(CallCount("users/change_avatar"), calls);
    EXPECT_EQ(phone().prefs().getInt(PrefsKey::AvatarIdKey, -1), 7);
}

TEST_F(OutGameScreensTest, ThirtyOneRecordsMakeTwoPagesAndALinePlaysItsGameAndComesBack)
{
    // Three games with each of eleven players (the server takes three a minute per pair).
    int games = 0;
    // Ten rivals with three games make 30, and the eleventh adds the one that needs a second page.
    for (int i = 0; i < 11 && games < 31; ++i) {
        const Player rival = NewPlayer("rival" + std::to_string(i));
        for (int g = 0; g < 3 && games < 31; ++g, ++games)
            Game(rival, g % 2 ? me : rival.uuid, g % 2 ? rival.uuid : me);
    }
    ASSERT_TRUE(Open("RecordSelect"));
    auto ui = phone().ui();
    // Counts the visible lines among the 30 that a page can hold.
    auto shownLines = [&] {
        int shown = 0;
        for (int i = 0; i < 30; ++i) shown += ui.isActive("Canvas/List/Content/Line" + std::to_string(i)) ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(shownLines(), 30);
    EXPECT_EQ(ui.text("Canvas/Paging/Page"), "1 / 2");
    EXPECT_FALSE(ui.interactable("Canvas/Paging/Prev"));
    EXPECT_TRUE(ui.interactable("Canvas/Paging/Next"));
    // The newest game comes first, and rival10 played the last one.
    EXPECT_EQ(ui.text("Canvas/List/Content/Line0/Info/Name"), "rival10");

    ASSERT_TRUE(ui.tap("Canvas/Paging/Next"));
    ASSERT_TRUE(Idle());
    // 31 - 30 leaves one line; the other lines of the first page must be hidden again.
    EXPECT_EQ(shownLines(), 1);
    EXPECT_EQ(ui.text("Canvas/Paging/Page"), "2 / 2");
    EXPECT_TRUE(ui.interactable("Canvas/Paging/Prev"));
    EXPECT_FALSE(ui.interactable("Canvas/Paging/Next"));
    // The list is kept in a variable because last refers into it. It is read before anything else
    // is tapped, so its final entry is the page request.
    const auto calls = Server().Calls();
    const auto& last = calls.back();
    EXPECT_EQ(last.at("action"), "record/get");
    // The index counts from 0, so the second page begins at 30.
    EXPECT_EQ(FieldOf(last, "begin_index"), "30") << last.dump();
    EXPECT_EQ(FieldOf(last, "limit"), "30") << last.dump();

    // The oldest game opens in the replay viewer; its return button comes back to the list.
    ASSERT_TRUE(ui.tap("Canvas/List/Content/Line0/Play"));
    ASSERT_TRUE(phone().StepUntil([&] { return phone().activeScene() == "ViewGame" && !phone().Loading(); }));
    // The button may not be ready in the first frames, so the tap itself is the condition and is
    // repeated until it succeeds.
    ASSERT_TRUE(phone().StepUntil([&] { return ui.tap("Canvas/Controls/Return"); }));
    ASSERT_TRUE(phone().StepUntil([&] { return phone().activeScene() == "RecordSelect"; }));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(ui.text("Canvas/Paging/Page"), "1 / 2") << "a fresh visit starts on the first page";
    EXPECT_EQ(shownLines(), 30);
}

TEST_F(OutGameScreensTest, ARecordsLineOpensTheOpponentsProfileAndTheBotsShowsDashes)
{
    const Player rival = NewPlayer("kate");
    // kate has black and the default result lets black win, so her popup should read one win and
    // no defeat.
    Game(rival, rival.uuid, me);
    ASSERT_TRUE(Open("RecordSelect"));
    auto ui = phone().ui();
    ASSERT_TRUE(ui.tap("Canvas/List/Content/Line0/Info"));
    ASSERT_TRUE(phone().StepUntil([&] { return ui.isActive("Canvas/Popup") && !phone().Loading(); }));
    EXPECT_EQ(ui.text("Canvas/Popup/Card/Name"), "kate");
    const auto kate = AccountOf(rival.uuid);
    EXPECT_EQ(
        ui.text("Canvas/Popup/Card/Battles"),
        std::to_string(kate.at("win").get<int>()) + "勝  " + std::to_string(kate.at("lose").get<int>()) + "敗  0分");
    // Makes sure the game was counted at all; zeros on both sides would satisfy the text
    // comparison above.
    EXPECT_EQ(kate.at("win").get<int>() + kate.at("lose").get<int>(), 1);
    ASSERT_TRUE(ui.tap("Canvas/Popup/Card/Close"));
    phone().harness.step();
    EXPECT_FALSE(ui.isActive("Canvas/Popup"));

    // The bot's line (as a bot match leaves it) shows the bot's placeholders.
    phone().harness.run([&] {
        auto* selector = RecordSelect::Select::RecordSelector::instance();
        // A copy of the held record is altered and handed to the pane, so the server needs no
        // stored bot match. The uuid BotUuid marks the opponent as the bot.
        auto record = selector->NowHoldRecords().front();
        record.other_uuid = "BotUuid";
        record.other_name = "Bot";
        phone().harness.context().scenes().findObjectOfType<RecordSelect::Select::RecordSelectScrollPane>()->SetRecords(
            {record});
    });
    ASSERT_TRUE(ui.tap("Canvas/List/Content/Line0/Info"));
    ASSERT_TRUE(phone().StepUntil([&] { return ui.isActive("Canvas/Popup") && !phone().Loading(); }));
    EXPECT_EQ(ui.text("Canvas/Popup/Card/Battles"), "----勝  ----敗  ----分");
    EXPECT_EQ(ui.text("Canvas/Popup/Card/WinPercent"), "----%");
    EXPECT_EQ(ui.text("Canvas/Popup/Card/Rate"), "----");
    ASSERT_TRUE(ui.tap("Canvas/Popup/Card/Close"));

    // A failed fetch shows nothing and leaves the list usable.
    Server().Inject("users/status", "500");
    // The line tapped is still the bot's, put there above.
    ASSERT_TRUE(ui.tap("Canvas/List/Content/Line0/Info"));
    phone().harness.step();
    ASSERT_TRUE(Idle());
    EXPECT_FALSE(ui.isActive("Canvas/Popup"));
    // The tap succeeding shows that no cover or popup was left over the list.
    EXPECT_TRUE(ui.tap("Canvas/List/Content/Line0/Info"));
}

TEST_F(OutGameScreensTest, RecordsServerFailuresShowTheNoticeAndLeaveTheListUncovered)
{
    // This fails the count, the request that tells how many pages there are; without it there is
    // no next page to offer.
    Server().Inject("record/count", "non_json");
    ASSERT_TRUE(Open("RecordSelect"));
    EXPECT_EQ(phone().NoticeText(), RecordSelect::Select::RecordSelector::ConnectionFailed);
    EXPECT_FALSE(phone().Loading());
    auto ui = phone().ui();
    EXPECT_FALSE(ui.interactable("Canvas/Paging/Next"));

    // A page the server refuses leaves the lines of the page before, uncovered and usable.
    SeedGames(31);
    ASSERT_TRUE(Open("RecordSelect"));
    // Injected after the first page has loaded, so the fault meets the request for the second.
    Server().Inject("record/get", "failed");
    ASSERT_TRUE(ui.tap("Canvas/Paging/Next"));
    phone().harness.step();
    ASSERT_TRUE(Idle());
    // Line29 is active only with a full page. The second page would have a single line, so this
    // tells the two apart.
    EXPECT_TRUE(ui.isActive("Canvas/List/Content/Line29"));
    ASSERT_TRUE(ui.tap("Canvas/Paging/Prev"));
    phone().harness.step();
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(ui.isActive("Canvas/List/Content/Line29"));
    EXPECT_TRUE(ui.interactable("Canvas/Paging/Next"));
    // The header must be reachable too, not just the list and the paging buttons.
    EXPECT_TRUE(ui.tap("Canvas/Header/Home"));
}

TEST_F(OutGameScreensTest, ANoticeHidesNoTitleAndNoControlOfTheScreensThatShowOne)
{
    SeedGames(12);
    for (const char* scene : {"Top", "MyPage", "RecordSelect", "Ranking"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(Open(scene));
        phone().harness.run(
            [] { GenericUIParts::NoticeAccessor::PopUp("接続に失敗したため、過去のデータを表示します。"); });
        // Gives the pill time to come into place before it is measured.
        phone().harness.step(20);
        auto ui = phone().ui();
        ASSERT_TRUE(ui.isActive("Notice/Notice/Pill"));
        const platform::Rect pill = ui.rect("Notice/Notice/Pill");
        int checked = 0;
        // Every control a finger could reach and every title of the screen, beside the pill.
        const std::function<void(platform::SceneObject&, const std::string&)> visit = [&](platform::SceneObject& object,
                                                                                          const std::string& path) {
            // An inactive object hides its whole subtree, so its children are not visited.
            if (!object.activeSelf()) return;
            const std::string here = path.empty() ? object.name() : path + "/" + object.name();
            const auto* text = object.getComponent<platform::Text>();
            // Text counts as a title from the theme's heading size upwards; smaller text may lie
            // under the pill, unless it belongs to a control.
            const bool title = text != nullptr && text->fontSize() >= platform::theme::heading && !text->text().empty();
            const bool control = object.getComponent<platform::Selectable>() != nullptr ||
                object.getComponent<platform::TapTarget>() != nullptr;
            if (title || control) {
                ++checked;
                const platform::Rect r = platform::worldRectOf(object);
                // Two rectangles are apart when one lies wholly to one side of the other. Touching
                // edges pass: with a pill from x = 100, a control whose right edge is 100 is
                // apart, while one reaching 101 must clear it above or below.
                const bool apart =
                    r.right() <= pill.x || r.x >= pill.right() || r.bottom() <= pill.y || r.y >= pill.bottom();
                EXPECT_TRUE(apart) << here << " lies under the notice";
            }
            for (std::size_t i = 0; i < object.childCount(); ++i) visit(object.child(i), here);
        };
        phone().harness.run([&] {
            // Positions are worked out by the layout pass, so it runs before any rectangle is
            // read.
            platform::layoutTree(phone().harness.context());
            // The overlay roots are left out: the pill's own root would collide with itself, and
            // dialogs and the loading cover are not part of the screen under test.
            for (platform::SceneObject* root : platform::drawRoots(phone().harness.context()))
                if (root->name() != "Notice" && root->name() != "Dialogs" && root->name() != "Loading")
                    visit(*root, "");
        });
        // Guards against a pass in which the walk found next to nothing to compare.
        EXPECT_GT(checked, 3);
    }
}

TEST_F(OutGameScreensTest, RankingsShowTiesOnOneLineTheOwnRankAndRememberTheTab)
{
    // Rivals a and b both beat a fresh player: they share the top rate with the phone's
    // player, who beats c.
    const Player a = NewPlayer("alpha");
    const Player b = NewPlayer("bravo");
    const Player c = NewPlayer("charlie");
    const Player d = NewPlayer("delta");
    const Player e = NewPlayer("echo");
    // Each winner beats a different new player, so the three wins are worth the same and alpha,
    // bravo and henry end on one rate.
    Game(a, a.uuid, d.uuid);
    Game(b, b.uuid, e.uuid);
    Game(c, me, c.uuid);
    // The server's own answer is the expected value for each line, so the test does not work out
    // rates itself.
    const auto top = Post("ranking/get", {{"type", "0"}, {"range", "100"}}, a.token).at("data").at("ranks");

    ASSERT_TRUE(Open("Ranking"));
    auto ui = phone().ui();
    EXPECT_FALSE(ui.interactable("Canvas/Tabs/Top")) << "the list on show has its tab off";
    EXPECT_TRUE(ui.interactable("Canvas/Tabs/Around"));
    for (std::size_t i = 0; i < top.size(); ++i) {
        const std::string line = "Canvas/List/Content/Line" + std::to_string(i);
        ASSERT_TRUE(ui.isActive(line)) << i;
        const int rank = top[i].at("rank");
        // Tied players share one entry, so the phone's player may stand anywhere among its infos.
        bool mine = false;
        for (const auto& user : top[i].at("infos")) mine = mine || user.at("uuid") == me;
        EXPECT_EQ(ui.text(line + "/Rank"), std::to_string(rank));
        // A tied line has room for one name: the player's own if he is among them, otherwise the
        // first in the entry.
        EXPECT_EQ(ui.text(line + "/Info/Name"), mine ? "henry" : top[i].at("infos")[0].at("name").get<std::string>());
        // Own entry and top three are chosen separately: the player at rank 1 gets
        // rank_bg_self_top, another at rank 4 gets rank_bg_normal.
        const char* picture =
            rank <= 3 ? (mine ? "rank_bg_self_top" : "rank_bg_top") : (mine ? "rank_bg_self" : "rank_bg_normal");
        EXPECT_EQ(ui.sprite(line).name(), picture) << i;
        const auto& rankText = ui.widget<platform::Text>(line + "/Rank");
        EXPECT_EQ(rankText.fontStyle() == platform::FontStyle::Bold, rank <= 3) << i;
    }
    // The line after the last entry must be off, so there are no more lines than ranks.
    EXPECT_FALSE(ui.isActive("Canvas/List/Content/Line" + std::to_string(top.size())));
    // The phone's player shares his rate with two rivals: one entry, one line, his name on it.
    int ownLines = 0;
    for (std::size_t i = 0; i < top.size(); ++i) {
        bool mine = false;
        for (const auto& user : top[i].at("infos")) mine = mine || user.at("uuid") == me;
        if (!mine) continue;
        ++ownLines;
        EXPECT_EQ(top[i].at("infos").size(), 3u) << top.dump();
    }
    EXPECT_EQ(ownLines, 1);

    ASSERT_TRUE(ui.tap("Canvas/Tabs/Around"));
    phone().harness.step();
    EXPECT_TRUE(ui.interactable("Canvas/Tabs/Top"));
    EXPECT_FALSE(ui.interactable("Canvas/Tabs/Around"));
    EXPECT_EQ(phone().prefs().getString(PrefsKey::ViewRankingTypeKey, ""), "Around");
    // Taken after the tab change, so that the next check counts the new visit alone.
    const int requests = CallCount("ranking/get");

    // The next visit opens on the around list.
    ASSERT_TRUE(Open("Ranking"));
    // A visit sends two ranking requests, whichever tab it opens on.
    EXPECT_EQ(CallCount("ranking/get"), requests + 2);
    EXPECT_FALSE(ui.interactable("Canvas/Tabs/Around"));
    EXPECT_TRUE(ui.interactable("Canvas/Tabs/Top"));
}

TEST_F(OutGameScreensTest, ARankingRequestThatFailsShowsItsTextAndTheOtherTabStillWorks)
{
    // The fault is meant for the list shown first. The other list has its own request, which still
    // succeeds, so its tab can show lines.
    Server().Inject("ranking/get", "failed");
    ASSERT_TRUE(Open("Ranking"));
    auto ui = phone().ui();
    EXPECT_FALSE(phone().Loading());
    EXPECT_TRUE(ui.isActive("Canvas/Error"));
    EXPECT_EQ(ui.text("Canvas/Error"), Ranking::View::RankingPane::ErrorMessage);
    // The error text takes the place of the list and does not lie on top of it.
    EXPECT_FALSE(ui.isActive("Canvas/List"));
    ASSERT_TRUE(ui.tap("Canvas/Tabs/Around"));
    phone().harness.step();
    EXPECT_FALSE(ui.isActive("Canvas/Error"));
    EXPECT_TRUE(ui.isActive("Canvas/List/Content/Line0"));
}

TEST_F(OutGameScreensTest, APageLoadReplacedByAnotherNeverFillsTheList)
{
    SeedGames(31);
    ASSERT_TRUE(Open("RecordSelect"));
    // The second page's reply comes late; the user is back on the first page by then.
    Server().Inject("record/get", "delay", 1, 400);
    // Both clicks happen in one run with no frame between them, so the first page is asked for
    // while the second page's reply is still outstanding.
    phone().harness.run([] {
        auto* selector = RecordSelect::Select::RecordSelector::instance();
        selector->ClickNext();
        selector->ClickPrev();
    });
    ASSERT_TRUE(Idle());
    // Idle may return as soon as the first page is in. These further 0.6 seconds let the late
    // reply arrive, so the checks below would notice if it were used.
    phone().StepFor(0.6);
    auto ui = phone().ui();
    EXPECT_EQ(ui.text("Canvas/Paging/Page"), "1 / 2");
    EXPECT_TRUE(ui.isActive("Canvas/List/Content/Line29"));
    EXPECT_FALSE(phone().Loading());
}

TEST_F(OutGameScreensTest, AStoredGameThatDoesNotReadStaysOnTheListUnplayable)
{
    // SeedGames requires the server to accept this record, so the refusal seen below comes from
    // the phone.
    SeedGames(1, "a1a1");
    ASSERT_TRUE(Open("RecordSelect"));
    auto ui = phone().ui();
    ASSERT_TRUE(ui.tap("Canvas/List/Content/Line0/Play"));
    // Leaves time for a scene change to show, if the tap had started one.
    phone().harness.step(3);
    EXPECT_EQ(phone().activeScene(), "RecordSelect");
    EXPECT_FALSE(phone().Loading());
    EXPECT_EQ(phone().NoticeText(), RecordSelect::Select::RecordBanner::UnreadableRecord);
    EXPECT_TRUE(ui.tap("Canvas/List/Content/Line0/Info"));
}

TEST_F(OutGameScreensTest, WithoutTheProfileThePageShowsTheCacheAndNameEditingIsOff)
{
    ASSERT_TRUE(Open("MyPage"));
    // With the cached player data emptied as well, the page has to fall back on its default
    // figures, 0 and 1500. The name is still shown, so it does not depend on that entry.
    phone().prefs().setString(PrefsKey::PlayerDataKey, "");
    // SetStatus is not called in this test; the page is told directly that the profile could not
    // be loaded.
    phone().harness.run(
        [&] { phone().harness.context().scenes().findObjectOfType<MyPage::MyPageController>()->FailedLoad(); });
    phone().harness.step();
    auto ui = phone().ui();
    EXPECT_EQ(phone().NoticeText(), MyPage::MyPageController::FailedLoadNotice);
    EXPECT_EQ(ShownName(), "henry");
    EXPECT_EQ(ui.text(std::string(Profile) + "Battles"), "0勝  0敗  0分");
    EXPECT_EQ(ui.text(std::string(Profile) + "Rate"), "1500");
    EXPECT_FALSE(ui.interactable(std::string(Profile) + "NameEdit"));
    // Only the name form is switched off; changing the avatar stays possible without the profile.
    EXPECT_TRUE(ui.interactable("MyPage/Page/AvatarChange"));
}

}  // namespace
}  // namespace screentest
