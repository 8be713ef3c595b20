/*
 * Keeps token and message handlers in two lists under one mutex and calls them from a short-lived
 * thread made for each delivery. Both lists draw their ids from one counter, so an id names one
 * handler across them and removeHandler() can search both.
 */
#include "platform/services/PushMessaging.hpp"

namespace platform {

PushMessaging::HandlerId StandInPushMessaging::addTokenReceived(TokenHandler handler)
{
    std::lock_guard lock(_mutex);
    _tokenHandlers.emplace_back(_nextId, std::move(handler));
    return _nextId++;
}

PushMessaging::HandlerId StandInPushMessaging::addMessageReceived(MessageHandler handler)
{
    std::lock_guard lock(_mutex);
    _messageHandlers.emplace_back(_nextId, std::move(handler));
    return _nextId++;
}

void StandInPushMessaging::removeHandler(HandlerId id)
{
    std::lock_guard lock(_mutex);
    std::erase_if(_tokenHandlers, [id](const auto& h) { return h.first == id; });
    std::erase_if(_messageHandlers, [id](const auto& h) { return h.first == id; });
}

std::size_t StandInPushMessaging::handlerCount() const
{
    std::lock_guard lock(_mutex);
    return _tokenHandlers.size() + _messageHandlers.size();
}

template <class Handler, class Value>
void StandInPushMessaging::deliver(const std::vector<std::pair<HandlerId, Handler>>& handlers, const Value& value)
{
    // The join keeps the caller waiting, which is what allows the list and the value to be
    // captured by reference.
    std::thread([this, &handlers, &value] {
        std::vector<Handler> snapshot;
        {
            std::lock_guard lock(_mutex);
            for (const auto& [id, handler] : handlers) snapshot.push_back(handler);
        }
        // _mutex is free here, so a handler can call back into this object; one removed meanwhile
        // is still called this round.
        for (const Handler& handler : snapshot) handler(value);
    }).join();
}

void StandInPushMessaging::deliverToken(std::string token)
{
    deliver(_tokenHandlers, token);
}

void StandInPushMessaging::deliverMessage(PushMessage message)
{
    deliver(_messageHandlers, message);
}

}  // namespace platform
