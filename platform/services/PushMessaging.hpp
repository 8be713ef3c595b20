#pragma once
// Push messaging: the registration token and incoming messages arrive on the
// service's own thread. Handlers may be added from any thread; they run on
// the delivering thread, so they must only do thread-safe work (log, post).
// The platform never logs or keeps a token.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

struct PushMessage {
    std::string from;  // the sender id
};

class PushMessaging {
public:
    using HandlerId = std::uint64_t;
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;

    virtual ~PushMessaging() = default;
    virtual HandlerId addTokenReceived(TokenHandler handler) = 0;
    virtual HandlerId addMessageReceived(MessageHandler handler) = 0;
    virtual void removeHandler(HandlerId id) = 0;
};

class StandInPushMessaging final : public PushMessaging {
public:
    HandlerId addTokenReceived(TokenHandler handler) override;
    HandlerId addMessageReceived(MessageHandler handler) override;
    void removeHandler(HandlerId id) override;

    // --- for tests: deliver on the service's own thread (returns once delivered) ---
    void deliverToken(std::string token);
    void deliverMessage(PushMessage message);
    std::size_t handlerCount() const;

private:
    // On the service's own thread, over a snapshot (a handler may add or remove one).
    template <class Handler, class Value>
    void deliver(const std::vector<std::pair<HandlerId, Handler>>& handlers, const Value& value);

    mutable std::mutex _mutex;
    HandlerId _nextId = 1;
    std::vector<std::pair<HandlerId, TokenHandler>> _tokenHandlers;
    std::vector<std::pair<HandlerId, MessageHandler>> _messageHandlers;
};

}  // namespace platform
