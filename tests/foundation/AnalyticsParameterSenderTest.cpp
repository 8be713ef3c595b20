/*
 * Sends one event with three parameters and one without any, then checks both what the analytics
 * service received and what the log shows. Parameters gather in the sender object until Send,
 * while EventSend needs no object. The log may carry the event name but not a parameter value.
 */
#include <gtest/gtest.h>

#include "foundation/AnalyticsParameterSender.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/services/PhoneServices.hpp"

namespace {

using platform::AnalyticsParameter;

TEST(AnalyticsParameterSenderTest, SendsTheEventWithItsParametersInOrderAndLogsOnlyItsName)
{
    platform::AppHarness phone;
    phone.run([] {
        AnalyticsParameterSender sender("RateIllegal");
        sender.AddParameter(AnalyticsParameter::text("Uuid", "secret-looking-value"));
        sender.AddParameter(AnalyticsParameter::integer("Count", 3));
        sender.AddParameter(AnalyticsParameter::number("Rate", 1523.5));
        sender.Send();
        AnalyticsParameterSender::EventSend("Plain");
    });

    const auto events = platform::PhoneServices::of(phone.context()).analyticsStandIn().events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "RateIllegal");
    ASSERT_EQ(events[0].parameters.size(), 3u);
    EXPECT_EQ(events[0].parameters[0].name, "Uuid");
    // std::get throws if the variant holds another type, so these lines check the kind of each
    // parameter along with its value. The integer must arrive as an integer, not as a double.
    EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "secret-looking-value");
    EXPECT_EQ(std::get<std::int64_t>(events[0].parameters[1].value), 3);
    EXPECT_EQ(std::get<double>(events[0].parameters[2].value), 1523.5);
    EXPECT_EQ(events[1].name, "Plain");
    EXPECT_TRUE(events[1].parameters.empty());

    EXPECT_TRUE(phone.log().contains(platform::LogLevel::Info,
                                     std::string(AnalyticsParameterSender::LogPrefix) + "RateIllegal"));
    EXPECT_TRUE(phone.log().contains(std::string(AnalyticsParameterSender::LogPrefix) + "Plain"));
    // The value did reach the service above, so its absence here shows that it was kept out of the
    // log.
    EXPECT_FALSE(phone.log().contains("secret-looking-value"));
}

}  // namespace
