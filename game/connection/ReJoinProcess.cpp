/*
 * Drops the room link on request and brings the phone back into its room, telling the outcome
 * through two subjects. A poll runs from construction and asks for a reconnect whenever the link
 * is down, while Recover starts a separate, time-limited attempt that also shows the loading
 * overlay. Both run on one linked token, so Dispose or the owner's token ends them together.
 * Refusals come in through the room listener and reach the waiting attempt as a flag.
 */
#include "game/connection/ReJoinProcess.hpp"

#include "foundation/LoadScreenController.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/task/FrameAwaits.hpp"
#include "platform/task/OperationCanceledException.hpp"

#include <chrono>

namespace GameMain::Connection {

using platform::room::ClientState;

namespace {
std::chrono::nanoseconds Seconds(double seconds)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds));
}
}  // namespace

ReJoinProcess::ReJoinProcess(platform::AppContext& context, platform::room::RoomClient& client,
                             platform::CancellationToken token)
    : _context(&context),
      _client(&client),
      _cancellation(platform::CancellationSource::createLinked({std::move(token)})),
      _subscription(client.subscribe(*this))
{
    BootCheckConnectState(_cancellation.token()).forget();
}

ReJoinProcess::~ReJoinProcess()
{
    Dispose();
}

void ReJoinProcess::Dispose()
{
    _cancellation.cancel();
    _subscription.reset();
}

void ReJoinProcess::Disconnect()
{
    // Outside a room nothing is marked, so a later Recover does not take the missing room for this
    // phone's own drop.
    if (!_client->inRoom()) return;
    _client->disconnect();
    _isSelfDisconnected = true;
}

void ReJoinProcess::Recover()
{
    if (!_isSelfDisconnected || _reconnecting || _cancellation.isCancellationRequested()) return;
    TryReconnect(_cancellation.token()).forget();
}

void ReJoinProcess::AskReconnect()
{
    // Acts only on a link that is fully down; a reconnect already in progress has another state
    // and is not asked for again.
    if (!_client->isConnected() && _client->state() == ClientState::Disconnected) _client->reconnectAndRejoin();
}

platform::Task<void> ReJoinProcess::BootCheckConnectState(platform::CancellationToken token)
{
    try {
        for (;;) {
            co_await platform::delay(Seconds(PollSecond), token);
            AskReconnect();
        }
    } catch (const platform::OperationCanceledException&) {}
}

platform::Task<void> ReJoinProcess::TryReconnect(platform::CancellationToken token)
{
    // Stays set across the waits below, which is what keeps Recover from starting a second attempt
    // meanwhile.
    _reconnecting = true;
    GenericUIParts::LoadScreenController::SetActive(true);
    bool backInRoom = false;
    try {
        co_await platform::delay(Seconds(RecoverWaitSecond), token);
        // Cleared after the first wait, so a refusal reported before this point does not end the
        // attempt.
        _rejoinRefused = false;
        const double deadline = _context->clock().time() + ReJoinTimeoutSecond;
        // Checked again and again until true. Being in the room and a refusal are tested before
        // asking, so neither is followed by another reconnect request; the deadline comes last.
        const auto settled = [this, deadline] {
            if (_client->inRoom()) return true;
            if (_rejoinRefused) return true;
            AskReconnect();
            // Connected outside any room with nothing left to rejoin: the way back is gone.
            if (_client->state() == ClientState::Connected && !_client->lastRoomName()) return true;
            return _context->clock().time() >= deadline;
        };
        co_await platform::waitUntil(settled, token);
        // The wait also ends on a refusal or the time-out, so the room itself decides between
        // success and failure.
        backInRoom = _client->inRoom();
    } catch (const platform::OperationCanceledException&) {
        // Ended with its owner: this object may be gone.
        co_return;
    }
    // Cleared before either subject fires, so a subscriber already sees Reconnecting() as false.
    _reconnecting = false;
    if (backInRoom) {
        GenericUIParts::LoadScreenController::SetActive(false);
        _reJoinSucceedSubject.onNext();
        co_return;
    }
    // The overlay stays until the result scene hides it.
    _context->log().info("Rejoin Failed.");
    _reJoinFailedSubject.onNext();
}

}  // namespace GameMain::Connection
