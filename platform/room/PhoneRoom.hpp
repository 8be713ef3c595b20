#pragma once
// A phone's room client, kept in its AppContext slot. The client dispatches in
// the frame's BeginFrame phase (after time advanced and posted work ran), so
// every callback runs on the phone's main thread during its frame with the
// phone current; the app's pause and resume reach the link's background
// time-out; log lines go to the phone's log. On an in-process network the
// network's clock follows the phone's real time before each dispatch, so
// phones stepped in lock-step or free-running share one simulated clock.

#include "platform/room/LocalRoomNetwork.hpp"
#include "platform/room/RoomClient.hpp"
#include "platform/runtime/AppContext.hpp"

#include <functional>
#include <memory>

namespace platform::room {

class PhoneRoom {
public:
    PhoneRoom(::platform::AppContext& context, std::shared_ptr<RoomTransport> transport,
              std::function<void(RoomTime)> clockFollower = {});
    PhoneRoom(const PhoneRoom&) = delete;
    PhoneRoom& operator=(const PhoneRoom&) = delete;

    // Puts a new client into the phone's slot (replacing any earlier one).
    static RoomClient& install(::platform::AppContext& context, std::shared_ptr<RoomTransport> transport);
    static RoomClient& install(::platform::AppContext& context, LocalRoomNetwork& network,
                               LocalRoomNetwork::PhoneId phone);
    // The client of the phone that is running; std::logic_error when it has none.
    static RoomClient& current();
    static RoomClient* find(::platform::AppContext& context);

    RoomClient& client() { return client_; }

private:
    RoomClient client_;
    ::platform::HookHandle dispatch_;
    ::platform::HookHandle pause_;
    ::platform::HookHandle resume_;
};

}  // namespace platform::room
