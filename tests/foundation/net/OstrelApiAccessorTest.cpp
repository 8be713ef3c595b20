/*
 * Checks that the slot behind the accessor belongs to the current phone, how its two ways of being
 * filled differ, and that a client built without arguments takes its server from that phone's
 * settings. AppHarness::run makes a phone current for the length of a lambda, so the same static
 * calls see another slot or other settings on another phone. The clients are built and compared
 * here, without sending a request.
 */
#include <gtest/gtest.h>

#include "foundation/PhoneSettings.hpp"
#include "foundation/net/OstrelApi.hpp"
#include "foundation/net/OstrelApiAccessor.hpp"
#include "platform/runtime/AppHarness.hpp"

namespace {

using Network::Api::IOstrelApiAccess;
using Network::Api::OstrelApi;
using Network::Api::OstrelApiAccessor;

std::shared_ptr<IOstrelApiAccess> NewClient()
{
    return std::make_shared<OstrelApi>("http://127.0.0.1:1/v1/", "key");
}

TEST(OstrelApiAccessorTest, CreateReplacesAndCreateWhenInstanceIsNullOnlyFillsAnEmptySlot)
{
    platform::AppHarness phone, other("other");
    phone.run([] {
        EXPECT_EQ(OstrelApiAccessor::Accessor(), nullptr);
        int made = 0;
        // The counter shows whether the factory ran: 1 after the first call and still 1 after the
        // second, because a filled slot must not build another client.
        const auto factory = [&made] {
            ++made;
            return NewClient();
        };
        OstrelApiAccessor::CreateWhenInstanceIsNull(factory);
        EXPECT_EQ(made, 1);
        const auto first = OstrelApiAccessor::Accessor();
        OstrelApiAccessor::CreateWhenInstanceIsNull(factory);
        EXPECT_EQ(made, 1);
        EXPECT_EQ(OstrelApiAccessor::Accessor(), first);

        OstrelApiAccessor::Create(NewClient());
        const auto second = OstrelApiAccessor::Accessor();
        EXPECT_NE(second, first);
        EXPECT_NE(second->UserApiAccess(), first->UserApiAccess());  // the old holder still works on its own client

        // The accesses are different interfaces, whose addresses within one object may differ.
        // Casting each back to the whole client makes the pointers comparable, and equal ones mean
        // that a single object serves all five.
        const IOstrelApiAccess* api = dynamic_cast<IOstrelApiAccess*>(second->UserApiAccess().get());
        EXPECT_EQ(dynamic_cast<IOstrelApiAccess*>(second->ResultApiAccess().get()), api);
        EXPECT_EQ(dynamic_cast<IOstrelApiAccess*>(second->RecordApiAccess().get()), api);
        EXPECT_EQ(dynamic_cast<IOstrelApiAccess*>(second->RankingApiAccess().get()), api);
        EXPECT_EQ(dynamic_cast<IOstrelApiAccess*>(second->CertificateApiAccess().get()), api);
    });
    // This runs after the first phone's slot was filled, so a slot shared between phones would
    // show here.
    other.run([] { EXPECT_EQ(OstrelApiAccessor::Accessor(), nullptr); });
}

TEST(OstrelApiAccessorTest, ClientTakesTheServerFromThePhonesSettings)
{
    platform::AppHarness phone;
    platform::Settings settings;
    settings.restBaseUrl = "http://127.0.0.1:9999/v1/";
    PhoneSettings::Install(phone.context(), settings);
    EXPECT_EQ(phone.run([] { return OstrelApi().ServerUrl(); }), "http://127.0.0.1:9999/v1/");
    // No settings are installed on this phone, so the default of a fresh Settings is expected.
    platform::AppHarness bare;
    EXPECT_EQ(bare.run([] { return OstrelApi().ServerUrl(); }), platform::Settings{}.restBaseUrl);
}

}  // namespace
