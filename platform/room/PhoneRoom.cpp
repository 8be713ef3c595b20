/*
 * Binds one RoomClient to a phone's context. The constructor wires the context's log and clock
 * into the client and hooks dispatch, pause and resume to frame phases. Both install() forms build
 * the object in the context's slot, where find() looks it up; current() does the same for the
 * running phone but throws instead of returning null.
 */
#include "platform/room/PhoneRoom.hpp"

#include <stdexcept>

namespace platform::room {

PhoneRoom::PhoneRoom(::platform::AppContext& context, std::shared_ptr<RoomTransport> transport,
                     std::function<void(RoomTime)> clockFollower)
    : client_(std::move(transport))
{
    ::platform::Log* log = &context.log();  // outlives every slot
    client_.setLogSink([log](const std::string& line) { log->warning(line); });
    const ::platform::Clock* clock = &context.clock();
    // The send rate counts the phone's own real time, which an in-process network shares.
    client_.setClock([clock] { return std::chrono::duration_cast<RoomTime>(clock->realTimeSinceStart()); });
    // The hooks capture this, so the object must stay at one address while they are registered;
    // the class deletes copying.
    dispatch_ =
        context.hooks().add(::platform::FramePhase::BeginFrame, [this, clock, follow = std::move(clockFollower)] {
            if (follow) follow(std::chrono::duration_cast<RoomTime>(clock->realTimeSinceStart()));
            client_.service();
        });
    pause_ = context.hooks().add(::platform::FramePhase::Pause, [this] { client_.setPaused(true); });
    resume_ = context.hooks().add(::platform::FramePhase::Resume, [this] { client_.setPaused(false); });
}

RoomClient& PhoneRoom::install(::platform::AppContext& context, std::shared_ptr<RoomTransport> transport)
{
    return context.slots().emplace<PhoneRoom>(context, std::move(transport)).client();
}

RoomClient& PhoneRoom::install(::platform::AppContext& context, LocalRoomNetwork& network,
                               LocalRoomNetwork::PhoneId phone)
{
    // The network supplies both transport and clock follower; the other overload leaves the
    // follower empty, hence the check before calling it.
    return context.slots().emplace<PhoneRoom>(context, network.transport(phone), network.clockFollower()).client();
}

RoomClient& PhoneRoom::current()
{
    RoomClient* client = find(::platform::AppContext::current());
    if (client == nullptr) throw std::logic_error("this phone has no room client");
    return *client;
}

RoomClient* PhoneRoom::find(::platform::AppContext& context)
{
    auto* room = context.slots().find<PhoneRoom>();
    return room == nullptr ? nullptr : &room->client();
}

}  // namespace platform::room
