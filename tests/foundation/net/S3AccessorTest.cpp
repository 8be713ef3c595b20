/*
 * Reads the maintenance file from the local server and checks how a read can end: with a record,
 * with none, with a fault or cancelled. Hook changes what the server gives out, so it has to be
 * called before the read it is meant for. The version comparison is tested separately, without a
 * phone or a server.
 */
#include "RestClientTest.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "foundation/PhoneSettings.hpp"
#include "foundation/net/S3Accessor.hpp"
#include "platform/task/OperationCanceledException.hpp"

namespace nettest {
namespace {

using Network::Api::S3Accessor;
using platform::LogLevel;

class S3AccessorTest : public RestClientTest {
protected:
    // Starts a new request each time and takes its result, so an error raised by the read would
    // come out of this call.
    std::optional<S3Accessor::S3Response> Read()
    {
        return Call([] { return S3Accessor::GetS3Response({}); });
    }
};

TEST_F(S3AccessorTest, ReadsTheFileAndItsMissingKeysStayEmpty)
{
    EXPECT_EQ(phone.run([] { return S3Accessor::ServerStateCheckS3FileUrl(); }),
              Server().Address() + "/games/ostrel/MaintenanceState.json");
    const auto normal = Read();
    ASSERT_TRUE(normal.has_value());
    EXPECT_FALSE(normal->isMaintenance);
    EXPECT_EQ(normal->android_latest_version, "1.11.0");

    // This body holds two keys; the title and version it lacks come back as empty strings instead
    // of raising.
    Server().Hook("maintenance", {{"body", R"({"isMaintenance":true,"message":"メンテナンス中"})"}});
    const auto maintenance = Read();
    ASSERT_TRUE(maintenance.has_value());
    EXPECT_TRUE(maintenance->isMaintenance);
    EXPECT_EQ(maintenance->title, "");
    EXPECT_EQ(maintenance->message, "メンテナンス中");
    EXPECT_EQ(maintenance->android_latest_version, "");

    // An empty body gives no record and no warning, unlike the failed requests of the next test.
    Server().Hook("maintenance", {{"body", ""}});
    EXPECT_FALSE(Read().has_value());
    EXPECT_EQ(phone.log().count(LogLevel::Warning), 0u);
}

TEST_F(S3AccessorTest, UnreadableFileGivesNoneWithTheWarning)
{
    // The server still answers here but the file is gone. Comparing the whole list also proves
    // that exactly one warning was logged.
    Server().Hook("maintenance", {{"remove", "true"}});
    EXPECT_FALSE(Read().has_value());
    EXPECT_EQ(phone.log().lines(LogLevel::Warning), std::vector<std::string>{"S3 Access Error."});

    // A second server, started and stopped at once, supplies an address where nothing answers,
    // while the shared server keeps running for the other tests.
    LocalServer gone;
    gone.Stop();
    // A copy of the current settings with a changed storage address is installed again; the next
    // read picks it up on the same phone.
    platform::Settings settings = PhoneSettings::Of(phone.context());
    settings.storageBaseUrl = gone.Address();
    PhoneSettings::Install(phone.context(), settings);
    EXPECT_FALSE(Read().has_value());
    // The count runs over the whole test: one warning for the removed file and one for the stopped
    // server.
    EXPECT_EQ(phone.log().count(LogLevel::Warning), 2u);
}

TEST_F(S3AccessorTest, MalformedFileRaisesAndACancelledWaitEndsCancelled)
{
    Server().Hook("maintenance", {{"body", "<html>not json</html>"}});
    // The task is held here instead of calling Read(), which would take the result and let the
    // error escape before isFaulted could be checked.
    auto malformed = phone.run([] { return S3Accessor::GetS3Response({}); });
    StepUntilFinished(malformed);
    EXPECT_TRUE(malformed.isFaulted());
    EXPECT_THROW(malformed.result(), platform::json::JsonFormatError);

    platform::CancellationSource source;
    auto cancelled = phone.run([&] { return S3Accessor::GetS3Response(source.token()); });
    // Cancelled after the request was started. StepUntilFinished then waits without asking for a
    // result, so the task's state can be examined.
    source.cancel();
    StepUntilFinished(cancelled);
    EXPECT_TRUE(cancelled.isCanceled());
}

TEST(IsUpdatedVersionTest, ComparesPartsAsNumbers)
{
    struct Case {
        const char* app;
        const char* latest;
        bool newer;
    };
    // Parts compare as numbers from the left: "1.2.10" is newer than "1.2.9" because 10 > 9,
    // though as text it would sort first. "1.3.0" beats "1.2.10" at the second part, so the third
    // no longer matters. Equal versions are not newer, and a leading plus is accepted.
    for (const Case& c :
         {Case{"1.2.9", "1.2.10", true}, Case{"1.3.0", "1.2.10", false}, Case{"1.11.0", "1.11.0", false},
          Case{"1.11.0", "2.0.0", true}, Case{"10", "9", false}, Case{"+1.0", "1.1", true}}) {
        EXPECT_EQ(S3Accessor::IsUpdatedVersion(std::string(c.app), std::string(c.latest)), c.newer)
            << c.app << " against " << c.latest;
    }
}

TEST(IsUpdatedVersionTest, VersionsThatCannotBeComparedRaise)
{
    struct Case {
        const char* app;
        const char* latest;
    };
    // In order: different numbers of parts, a letter, empty text, a space inside, a doubled sign,
    // a number beyond 32 bits, and an empty part between two dots.
    for (const Case& c : {Case{"1.2", "1.2.0"}, Case{"2a", "2"}, Case{"", ""}, Case{"1. 2", "1.3"},
                          Case{"1.2", "1.+-2"}, Case{"1", "99999999999"}, Case{"1..2", "1.0.2"}}) {
        EXPECT_THROW(S3Accessor::IsUpdatedVersion(std::string(c.app), std::string(c.latest)), ArgumentError)
            << c.app << " against " << c.latest;
    }
    // A missing version raises an error type of its own, tested for each side.
    EXPECT_THROW(S3Accessor::IsUpdatedVersion(std::nullopt, std::string("1.0")), ArgumentNullError);
    EXPECT_THROW(S3Accessor::IsUpdatedVersion(std::string("1.0"), std::nullopt), ArgumentNullError);
}

}  // namespace
}  // namespace nettest
