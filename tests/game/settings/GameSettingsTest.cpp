/*
 * Checks the holders behind the current match settings, the current recorder and the environment:
 * how they are filled, replaced and read. A holder's value belongs to one app context, so two
 * harnesses in one process keep separate values, and code reaches a phone's value inside run or an
 * open Scope. Create puts a new object in place, while a reader that already has the old one keeps
 * it unchanged. The environment tests add storage on a temporary data folder, so a choice can be
 * followed from preferences to environment and across a restart.
 */
#include "game/record/RecordDataContainerSingleton.hpp"
#include "game/settings/GameEnvironment.hpp"
#include "game/settings/GameSettings.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "foundation/PrefsKey.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

using DataContainer::RecordDataContainerSingleton;
using Ranking::DataType::ViewRankingType;
using SettingData::AiLevel::AiMode;
using SettingData::AiLevel::AiParameter;
using Settings::GameSettings;
using SetUpApp::GameEnvironment;

namespace {

// Two harnesses act as two phones in one process. The calls are interleaved on purpose: with a
// single process-wide slot, Bob's Create would overwrite Alice's settings and her next read would
// fail.
TEST(GameSettings, EachCreateReplacesThePhonesRecordWhole)
{
    platform::AppHarness alice("alice"), bob("bob");
    alice.run([] {
        // Reading before the first Create throws instead of giving null, so code that may run
        // outside a game has to ask HasInstance first.
        EXPECT_FALSE(GameSettings::HasInstance());
        EXPECT_THROW(GameSettings::Instance(), std::logic_error);
    });

    const auto first = alice.run([] {
        return GameSettings::Create(GameSettings::GameMode::Single, "", "AI:Level37", GridState::White,
                                    AiParameter(37, 4, AiMode::A, 9, false), -1.0f, -1.0f);
    });
    // Runs between Alice's Create and her next read; every value differs from hers, so a leak
    // between the contexts would show.
    bob.run([] {
        GameSettings::Create(GameSettings::GameMode::Multi, "alice-uuid", "Alice", GridState::Black,
                             AiParameter::Invalid(), 1500.0f, 1623.5f);
    });
    alice.run([&] {
        const auto current = GameSettings::Instance();
        EXPECT_EQ(current, first);
        EXPECT_EQ(current->Mode(), GameSettings::GameMode::Single);
        EXPECT_EQ(current->OtherName(), "AI:Level37");
        EXPECT_EQ(current->AiParam(), AiParameter(37, 4, AiMode::A, 9, false));
        EXPECT_EQ(current->BeforeRate(), -1.0f);

        // Changes every field at once, because a match must not inherit anything from the one
        // before it.
        GameSettings::Create(GameSettings::GameMode::BotMatch, "BotUuid", "Bot", GridState::Black,
                             AiParameter(1, 3, AiMode::A, 10, false), 1500.0f, 1480.0f);
        EXPECT_EQ(GameSettings::Instance()->Mode(), GameSettings::GameMode::BotMatch);
        EXPECT_EQ(first->OtherName(), "AI:Level37");  // a reader keeps the game it was given
    });
    bob.run([] {
        // Alice has called Create twice by now, and Bob still reads his own match.
        EXPECT_EQ(GameSettings::Instance()->OtherUuid(), "alice-uuid");
        EXPECT_EQ(GameSettings::Instance()->OtherBeforeRate(), 1623.5f);
    });
}

TEST(RecordDataContainerSingleton, HoldsTheLastRecorderHandedOn)
{
    platform::AppHarness phone;
    // Makes this phone's context current until the test ends, so the holder can be called directly
    // without run.
    platform::AppContext::Scope scope(phone.context());
    // An empty recorder holder answers null, unlike GameSettings, which throws.
    EXPECT_EQ(RecordDataContainerSingleton::instance(), nullptr);
    auto recorder = std::make_shared<PlayRecord::MatchRecorder>(GridState::White, "u", "n");
    // Undefined means no result yet. It is not the same as None, which is the winner value of a
    // drawn game.
    EXPECT_EQ(recorder->RecordData().winnerColor(), GridState::Undefined);
    RecordDataContainerSingleton::Create(recorder);
    EXPECT_EQ(RecordDataContainerSingleton::instance()->recorder(), recorder);

    // Keeps the container itself, not just its recorder. The last check then proves that the
    // second Create made a new container and did not swap the recorder inside this one.
    const auto held = RecordDataContainerSingleton::instance();
    // A recorder can also wrap existing record data, and then takes its own colour from that data;
    // a null record is refused in the constructor.
    auto next = std::make_shared<PlayRecord::MatchRecorder>(
        std::make_shared<PlayRecord::Playing::RecordData>(GridState::Black, "v", "m", GridState::None));
    EXPECT_EQ(next->MyColor(), GridState::Black);
    EXPECT_THROW(PlayRecord::MatchRecorder(std::shared_ptr<PlayRecord::Playing::RecordData>()), ArgumentNullError);
    RecordDataContainerSingleton::Create(next);
    EXPECT_EQ(RecordDataContainerSingleton::instance()->recorder(), next);
    EXPECT_EQ(held->recorder(), recorder);
}

// The order of the members matters: storage is built from the phone, the data folder and the
// resource path, and the scope from the phone's context. Destruction runs in reverse, so the scope
// closes before its phone goes.
class GameEnvironmentTest : public ::testing::Test {
protected:
    platform::PreferencesStore& preferences() { return storage->preferences(); }
    // The phone restarted on the same data folder.
    void Restart()
    {
        // The scope has to end before the next line destroys the phone whose context it was opened
        // on. Storage is then installed again, since the old pointer belongs to the old phone.
        scope.reset();
        phone = std::make_unique<platform::AppHarness>();
        scope.emplace(phone->context());
        storage = &platform::PhoneStorage::install(phone->context(), data.path(), resources);
    }

    testsupport::TempFolder data;
    // Read again by Restart, so a test can change it and restart to run the phone on other
    // resources.
    std::filesystem::path resources = OSTREL_RESOURCE_DIR;
    std::unique_ptr<platform::AppHarness> phone = std::make_unique<platform::AppHarness>();
    std::optional<platform::AppContext::Scope> scope{std::in_place, phone->context()};
    platform::PhoneStorage* storage = &platform::PhoneStorage::install(phone->context(), data.path(), resources);
};

TEST_F(GameEnvironmentTest, WithNoStoredChoicesSoundAndBotsAreOnAndTheTopListIsShown)
{
    const auto environment = GameEnvironment::instance();  // made on first read
    EXPECT_TRUE(environment->canPlaySound());
    EXPECT_TRUE(environment->enableBotMatch());
    EXPECT_EQ(environment->viewRankingType(), ViewRankingType::Top);
    EXPECT_EQ(environment->ResourcesPack().AiLevelDatabase().AiParameters().size(), 100u);
    // A second read gives the same object, so the environment is not built anew on each access.
    EXPECT_EQ(GameEnvironment::instance(), environment);
}

TEST_F(GameEnvironmentTest, ReadsTheStoredChoices)
{
    struct Case {
        int sound;
        int bot;
        const char* ranking;
        bool canPlaySound;
        bool enableBotMatch;
        ViewRankingType type;
    };
    // Only the stored number 1 switches a choice on: 2 and -1 both read as off. The ranking text
    // must match exactly, so "around" in lower case, "1" and the empty text all fall back to Top.
    const std::vector<Case> cases = {
        {0, 1, "Around", false, true, ViewRankingType::Around}, {1, 0, "Top", true, false, ViewRankingType::Top},
        {2, -1, "around", false, false, ViewRankingType::Top},  {1, 1, "1", true, true, ViewRankingType::Top},
        {1, 1, "", true, true, ViewRankingType::Top},
    };
    for (const auto& c : cases) {
        preferences().setInt(PrefsKey::CanPlaySoundKey, c.sound);
        preferences().setInt(PrefsKey::EnableBotKey, c.bot);
        preferences().setString(PrefsKey::ViewRankingTypeKey, c.ranking);
        // Create reads the preferences again; instance would hand back the environment made in the
        // first round and miss the new values.
        const auto environment = GameEnvironment::Create();
        EXPECT_EQ(environment->canPlaySound(), c.canPlaySound) << c.ranking;
        EXPECT_EQ(environment->enableBotMatch(), c.enableBotMatch) << c.ranking;
        EXPECT_EQ(environment->viewRankingType(), c.type) << c.ranking;
    }
}

TEST_F(GameEnvironmentTest, SettersStoreAndSaveAtOnce)
{
    auto environment = GameEnvironment::Create();
    environment->canPlaySound(false);
    environment->enableBotMatch(false);
    environment->viewRankingType(ViewRankingType::Around);
    EXPECT_FALSE(environment->canPlaySound());

    Restart();  // nothing saved it but the setters
    // The fallback 7 is neither True nor False, so a key that was never saved cannot pass as a
    // stored choice.
    EXPECT_EQ(preferences().getInt(PrefsKey::CanPlaySoundKey, 7), GameEnvironment::False);
    EXPECT_EQ(preferences().getInt(PrefsKey::EnableBotKey, 7), GameEnvironment::False);
    EXPECT_EQ(preferences().getString(PrefsKey::ViewRankingTypeKey, ""), "Around");
    environment = GameEnvironment::instance();
    EXPECT_FALSE(environment->canPlaySound());
    EXPECT_EQ(environment->viewRankingType(), ViewRankingType::Around);

    // Covers the other direction: switching on has to write True over the stored False, not just
    // remove the key.
    environment->canPlaySound(true);
    EXPECT_EQ(preferences().getInt(PrefsKey::CanPlaySoundKey, 7), GameEnvironment::True);
}

TEST_F(GameEnvironmentTest, WithoutItsResourcePackTheGameCannotStart)
{
    testsupport::TempFolder empty;
    resources = empty.path();
    // The storage was installed with the shipped resources, so the new path counts only after a
    // restart.
    Restart();
    try {
        GameEnvironment::Create();
        // Reached only if Create returns. The try block is used in place of EXPECT_THROW because
        // the message is checked as well as the type.
        ADD_FAILURE() << "created without a pack";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Resources.Load Failed!");
    }
    EXPECT_THROW(GameEnvironment::instance(), std::runtime_error);  // nothing was stored
}

}  // namespace
