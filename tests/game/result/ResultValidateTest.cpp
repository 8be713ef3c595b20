#include "game/result/ResultValidate.hpp"
#include "game/result/SendGameInfoToAnalytics.hpp"

#include "foundation/AnalyticsParameterSender.hpp"
#include "foundation/PrefsKey.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/services/PhoneServices.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

using AnalyticsSupport::SendGameInfoToAnalytics;
using PlayRecord::MatchRecorder;
using PlayRecord::Playing::PutGridData;
using PlayRecord::Playing::RecordData;
using Result::ValidateAnalytics::ResultValidate;
using SettingData::AiLevel::AiMode;
using SettingData::AiLevel::AiParameter;
using Settings::GameSettings;

namespace {

// "name(param=value, ...)", values as text, integer (i) or real (r).
std::string Describe(const platform::AnalyticsEvent& event)
{
    std::ostringstream out;
    out << event.name << "(";
    for (std::size_t i = 0; i < event.parameters.size(); ++i) {
        const auto& p = event.parameters[i];
        out << (i ? ", " : "") << p.name << "=";
        // The i and r suffixes keep 37 as an integer apart from 37 as a real number, which would
        // otherwise print alike. A value of some other type makes std::get throw, so it cannot
        // slip through unnoticed.
        if (const auto* text = std::get_if<std::string>(&p.value)) out << *text;
        else if (const auto* integer = std::get_if<std::int64_t>(&p.value)) out << *integer << "i";
        else out << std::get<double>(p.value) << "r";
    }
    out << ")";
    return out.str();
}

// Gives each test its own folder and phone, with the user id already stored; that id is the
// HappenUser seen in the expected events.
class ResultValidateTest : public ::testing::Test {
protected:
    ResultValidateTest()
    {
        platform::PhoneStorage::install(phone.context(), data.path())
            .preferences()
            .setString(PrefsKey::UuidKey, "my-uuid");
    }

    std::vector<std::string> Events()
    {
        std::vector<std::string> described;
        for (const auto& event : platform::PhoneServices::of(phone.context()).analyticsStandIn().events())
            described.push_back(Describe(event));
        return described;
    }

    // The user plays Black, so winner Black is a win, and White or None is not.
    static std::shared_ptr<RecordData> Record(GridState winner, std::string_view moves = "d3c5d6")
    {
        return std::make_shared<RecordData>(GridState::Black, "other-uuid", "Other", moves, winner);
    }

    // The order of these members matters: scope is built from the phone's context, so phone must
    // come first. Destruction runs backwards, so the folder outlives the phone whose storage lies
    // in it.
    testsupport::TempFolder data;
    platform::AppHarness phone;
    platform::AppContext::Scope scope{phone.context()};
};

TEST_F(ResultValidateTest, RatingChecksAgainstTheRatingRule)
{
    struct Case {
        const char* what;
        GridState winner;  // the user plays Black
        // In order: the user's rating at the start, the opponent's, the user's rating read again
        // when the game finished, and the new rating. The start and finish values may differ by
        // less than a point: 1500.9 against 1500 passes, while 1501 is reported.
        float before, other, whenFinished, after;
        bool passed;
        std::vector<std::string> events;
    };
    // The expected ratings follow the rating rule: a win over 1600 gives 1500 + 16 + 4 = 1520, and
    // a loss to 1100 gives 1500 - 16 - 16 = 1468. One result can raise two events: 1499.5 after a
    // win is both a fall and not the 1520 expected, and the fall is reported first.
    const std::vector<Case> cases = {
        {"win by the rule", GridState::Black, 1500, 1600, 1500, 1520, true, {}},
        {"win one short", GridState::Black, 1500, 1600, 1500, 1519, false, {"AfterRateMismatch(HappenUser=my-uuid)"}},
        {"loss by the rule", GridState::White, 1500, 1100, 1500, 1468, true, {}},
        {"win against a much weaker side", GridState::Black, 1500, 700, 1500, 1501, true, {}},
        {"draw counts as a loss", GridState::None, 1500, 1500, 1500, 1484, true, {}},
        {"draw credited as a win",
         GridState::None,
         1500,
         1500,
         1500,
         1516,
         false,
         {"AfterRateMismatch(HappenUser=my-uuid)"}},
        {"rating fell after a win",
         GridState::Black,
         1500,
         1600,
         1500,
         1499.5f,
         false,
         {"RateDownWhenWin(HappenUser=my-uuid, MatchUser=other-uuid, BeforeRate=1500r, AfterRate=1499.5r)",
          "AfterRateMismatch(HappenUser=my-uuid)"}},
        {"changed during the game",
         GridState::White,
         1500,
         1500,
         1501,
         1484,
         false,
         {"BeforeRateMismatch(HappenUser=my-uuid)"}},
        {"within a point during the game", GridState::White, 1500, 1500, 1500.9f, 1484, true, {}},
    };
    for (const auto& c : cases) {
        // Installing the services anew empties the event list; without this, a case would also see
        // the events of the cases before it.
        platform::PhoneServices::install(phone.context(), {});
        const MatchRecorder recorder(Record(c.winner));
        EXPECT_EQ(ResultValidate(false).ValidateRate(recorder, c.before, c.other, c.whenFinished, c.after), c.passed)
            << c.what;
        EXPECT_EQ(Events(), c.events) << c.what;
    }
}

TEST_F(ResultValidateTest, AMissingRatingOnlyWarns)
{
    const MatchRecorder recorder(Record(GridState::Black));
    ResultValidate validate(false);
    // A negative rating stands for a missing one, so the check fails with a warning but accuses
    // nobody: no event is sent.
    EXPECT_FALSE(validate.ValidateRate(recorder, 1500, 1600, 1500, -1));
    EXPECT_TRUE(phone.log().contains(platform::LogLevel::Warning,
                                     "レート値がマイナスです。 beforeRate:1500, afterRate:-1, otherBeforeRate:1600, "
                                     "beforeRateWhenBattleFinished:1500"));
    // Together with the -1 above, each of the four ratings is unusable once: NaN at the start,
    // infinity for the opponent, -0.5 at the finish. The log is not cleared between the calls,
    // hence four warnings at the end.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(validate.ValidateRate(recorder, nan, 1600, 1500, 1520));
    EXPECT_FALSE(validate.ValidateRate(recorder, 1500, inf, 1500, 1520));
    EXPECT_FALSE(validate.ValidateRate(recorder, 1500, 1600, -0.5f, 1520));
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(phone.log().count(platform::LogLevel::Warning), 4u);
}

TEST_F(ResultValidateTest, EachEventGoesThroughTheSenderWithItsLogLine)
{
    const MatchRecorder recorder(Record(GridState::White));
    // Only the rating at the finish is off, 1600 against 1500; the new rating 1484 is right for a
    // loss between equals, 1500 - 16.
    ResultValidate(false).ValidateRate(recorder, 1500, 1500, 1600, 1484);
    EXPECT_TRUE(phone.log().contains(platform::LogLevel::Info,
                                     std::string(AnalyticsParameterSender::LogPrefix) + "BeforeRateMismatch"));
}

TEST_F(ResultValidateTest, RecordChecks)
{
    struct Case {
        const char* what;
        bool forced;
        std::vector<PutGridData> moves;
        GridState winner;
        bool sound;
        std::vector<std::string> events;
    };
    const auto game = RecordData::GenerateByGeneralRecord("d3c3b3d2e1d6d7e3f4");  // Black wipes White out
    auto broken = game;
    // White's fourth move now goes to the corner a1, where it flips nothing and is therefore
    // illegal. Its turn number 3 still fits the list, so only the square is at fault.
    broken[3] = PutGridData(GridPoint(0, 0), GridState::White, 3, {});
    // A record that cannot be replayed raises just the broken record event, with no winner event
    // beside it. With no moves the board stands at 2 to 2, so a draw is right. A forced finish
    // accepts even the broken record with the wrong winner.
    const std::vector<Case> cases = {
        {"sound", false, game, GridState::Black, true, {}},
        {"wrong winner", false, game, GridState::White, false, {"WinnerMisMatchByBoard(HappenUser=my-uuid)"}},
        {"draw claimed", false, game, GridState::None, false, {"WinnerMisMatchByBoard(HappenUser=my-uuid)"}},
        {"illegal move", false, broken, GridState::Black, false, {"BrokenRecordInMatch()"}},
        {"no moves, a draw", false, {}, GridState::None, true, {}},
        {"forced finish", true, broken, GridState::White, true, {}},
    };
    for (const auto& c : cases) {
        platform::PhoneServices::install(phone.context(), {});
        const MatchRecorder recorder(
            std::make_shared<RecordData>(GridState::Black, "other-uuid", "Other", c.moves, c.winner));
        EXPECT_EQ(ResultValidate(c.forced).ValidateRecord(recorder), c.sound) << c.what;
        EXPECT_EQ(Events(), c.events) << c.what;
    }
}

TEST_F(ResultValidateTest, TheLevelStartEventOfEachMode)
{
    struct Case {
        GameSettings::GameMode mode;
        int level;
        GridState color;
        std::string event;
    };
    const std::vector<Case> cases = {
        {GameSettings::GameMode::Single, 37, GridState::White, "level_start(Mode=single, Level=37i, 手番=後手)"},
        {GameSettings::GameMode::Single, 1, GridState::Black, "level_start(Mode=single, Level=1i, 手番=先手)"},
        {GameSettings::GameMode::Multi, 1, GridState::Black, "level_start(Mode=net, 手番=先手)"},
        {GameSettings::GameMode::BotMatch, 1, GridState::White, "level_start(Mode=net, 手番=後手)"},
    };
    for (const auto& c : cases) {
        platform::PhoneServices::install(phone.context(), {});
        // The settings must be created before the event is sent, because the call below passes
        // only the colour. The level is given in all cases but expected only for Single; both
        // other modes are reported as "net".
        GameSettings::Create(c.mode, "", "x", c.color, AiParameter(c.level, 2, AiMode::A, 0, false), -1, -1);
        SendGameInfoToAnalytics::SendBattleEventToAnalytics(c.color);
        EXPECT_EQ(Events(), std::vector<std::string>{c.event});
    }
    // A mode value outside the known ones gives an empty result instead of a made-up name.
    EXPECT_FALSE(SendGameInfoToAnalytics::ConvertModeInfoForAnalytics(static_cast<GameSettings::GameMode>(5)));
    // Undefined is described like White, as the side that moves second.
    EXPECT_EQ(SendGameInfoToAnalytics::ConvertTurnInfoForAnalytics(GridState::Undefined), "後手");
}

}  // namespace
