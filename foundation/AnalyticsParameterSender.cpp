/*
 * Logs an event's name and passes the event to the analytics service. Send and EventSend both end
 * in Deliver, which differs only in the parameters it receives.
 */
#include "foundation/AnalyticsParameterSender.hpp"

#include <exception>

#include "platform/runtime/AppContext.hpp"
#include "platform/services/PhoneServices.hpp"

AnalyticsParameterSender::AnalyticsParameterSender(std::string eventName) : _eventName(std::move(eventName)) {}

void AnalyticsParameterSender::AddParameter(platform::AnalyticsParameter parameter)
{
    _sendParameters.push_back(std::move(parameter));
}

void AnalyticsParameterSender::Send()
{
    // Passes a copy, so the collected parameters stay in this object.
    Deliver(_eventName, _sendParameters);
}

void AnalyticsParameterSender::EventSend(const std::string& eventName)
{
    Deliver(eventName, {});
}

void AnalyticsParameterSender::Deliver(const std::string& eventName,
                                       std::vector<platform::AnalyticsParameter> parameters)
{
    platform::AppContext& phone = platform::AppContext::current();
    phone.log().info(LogPrefix + eventName);
    try {
        // The service lookup is inside the try too, so a standard exception from either call
        // becomes a warning.
        platform::PhoneServices::of(phone).analytics().logEvent(eventName, std::move(parameters));
    } catch (const std::exception& error) {
        phone.log().warning(std::string("Analytics event not sent: ") + error.what());
    }
}
