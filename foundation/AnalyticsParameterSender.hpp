#pragma once
// One analytics event under construction: made, filled and sent once. Sending writes
// an information line with the event's name to the phone's log, then hands the event
// with its parameters, in the order added, to the phone's analytics service (fire and
// forget: a failure inside the service never reaches the caller). Parameter values are
// not logged.
#include <string>
#include <vector>

#include "platform/services/Analytics.hpp"

class AnalyticsParameterSender {
public:
    static constexpr const char* LogPrefix = "Analytics Event Send: ";

    explicit AnalyticsParameterSender(std::string eventName);

    void AddParameter(platform::AnalyticsParameter parameter);
    void Send();
    // The same log line, then the event without parameters.
    static void EventSend(const std::string& eventName);

private:
    static void Deliver(const std::string& eventName, std::vector<platform::AnalyticsParameter> parameters);

    std::string _eventName;
    std::vector<platform::AnalyticsParameter> _sendParameters;
};
