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

void StandInPushMessaging::deliver(const std::function<void()>& work)
{
    std::thread(work).join();
}

void StandInPushMessaging::deliverToken(std::string token)
{
    deliver([this, &token] {
        std::vector<TokenHandler> handlers;
        {
            std::lock_guard lock(_mutex);
            for (const auto& [id, handler] : _tokenHandlers)
                handlers.push_back(handler);
        }
        for (const TokenHandler& handler : handlers)
            handler(token);
    });
}

void StandInPushMessaging::deliverMessage(PushMessage message)
{
    deliver([this, &message] {
        std::vector<MessageHandler> handlers;
        {
            std::lock_guard lock(_mutex);
            for (const auto& [id, handler] : _messageHandlers)
                handlers.push_back(handler);
        }
        for (const MessageHandler& handler : handlers)
            handler(message);
    });
}

}  // namespace platform
