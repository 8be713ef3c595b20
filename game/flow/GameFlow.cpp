/*
 * Runs one game from the start of its scene to the hand-over to the result scene. onCreate builds
 * the players, the record, the clocks and the after-game process; onStart launches Boot, whose
 * TurnControl loop asks a player for a move, sees it onto the board and picks the next colour
 * until neither side can play. The game ends either there or in ForceFinish, and both routes pass
 * through EndGame, then FinishGame. One cancellation source, linked to the scene's destruction,
 * governs the current run; a restart, a forced finish and leaving all cancel it.
 */
#include "game/flow/GameFlow.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/AnalyticsParameterSender.hpp"
#include "foundation/ArgumentErrors.hpp"
#include "foundation/DefineValues.hpp"
#include "foundation/DialogAccessor.hpp"
#include "foundation/GridStateHelper.hpp"
#include "foundation/LoadScreenController.hpp"
#include "foundation/PrefsKey.hpp"
#include "foundation/SceneChanger.hpp"
#include "game/board/BoardProcess.hpp"
#include "game/clock/TimeCounter.hpp"
#include "game/connection/ConnectionManage.hpp"
#include "game/connection/IGameRoom.hpp"
#include "game/connection/MatchRoomKeys.hpp"
#include "game/connection/RoomGameLink.hpp"
#include "game/core/GameSingleton.hpp"
#include "game/core/IPausePaneContainer.hpp"
#include "game/player/AIPlayer.hpp"
#include "game/player/ControllablePlayer.hpp"
#include "game/player/MatchOtherPlayer.hpp"
#include "game/record/RecordDataContainerSingleton.hpp"
#include "game/result/RateWhenBattleFinished.hpp"
#include "game/result/SendGameInfoToAnalytics.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/task/DestroyToken.hpp"
#include "platform/task/FrameAwaits.hpp"
#include "platform/task/OperationCanceledException.hpp"

#include <chrono>
#include <utility>

namespace GameMain::GameProcess {

using Settings::GameSettings;
using GameMode = Settings::GameSettings::GameMode;

// Has to run before onCreate, which throws without a root or a maker. The root and the pause pane
// are kept as plain pointers and not owned; the pane may be null.
void GameFlow::SetSceneData(GameSingleton& root, UI::IPausePaneContainer* pausePaneContainer, OutGameProcessMaker maker,
                            ResultHandOff resultHandOff, float waitSecondAfterFinish)
{
    _root = &root;
    _pausePaneContainer = pausePaneContainer;
    _outGameProcessMaker = std::move(maker);
    _resultHandOff = std::move(resultHandOff);
    _waitSecondAfterFinish = waitSecondAfterFinish;
}

GridState GameFlow::GetPlayerColor(const Players::Player* player) const
{
    // Players are told apart by identity. The null test matters before onCreate has made them,
    // when a null argument would otherwise equal the empty _myPlayer and be given a colour.
    if (player != nullptr && player == _myPlayer.get()) return _myColor;
    if (player != nullptr && player == _otherPlayer.get()) return GridStateHelper::GetFlipState(_myColor);
    return GridState::Undefined;
}

void GameFlow::TapSquare(int position)
{
    // Between turns _nowPlayer is null, so a tap during the pause after a move is dropped.
    if (!_isFinished && _nowPlayer != nullptr) _nowPlayer->CheckCanPutPosition(position);
}

void GameFlow::RecordMove(GridPoint cell, GridState color, std::vector<GridPoint> flipped)
{
    // The number stored is that of the turn still open, as TurnControl raises _turn only after the
    // move is on the board.
    _recorder->RecordData().AddNewRecord(PlayRecord::Playing::PutGridData(cell, color, _turn, std::move(flipped)));
}

void GameFlow::onCreate()
{
    if (_root == nullptr) throw std::logic_error("GameFlow: scene data not set");
    const auto settings = GameSettings::Instance();
    BoardProcess& board = _root->BoardProcess();

    // Both sides start with the same time. The turn and the room are passed as functions, so the
    // time keeper can ask for their present state instead of holding what was true at creation.
    _timeKeeper = std::make_unique<TimeManage::TimeKeeper>(
        std::make_shared<TimeManage::TimeCounter>(static_cast<float>(UserHavingTime)),
        std::make_shared<TimeManage::TimeCounter>(static_cast<float>(UserHavingTime)), settings->MyColor(),
        _root->OnInitGameOrdered(), [this] { return IsMyTurn(); },
        [this] { return Connection::CurrentGameRoom(context()); });

    _myColor = settings->MyColor();
    _root->ConnectionManage().Initialize(*this, *_timeKeeper, _myColor);

    _nowPlayer = nullptr;
    // Black opens the game as turn 1; RestartAtOnce sets the same two values.
    _turnColor = GridState::Black;
    _turn = 1;

    board.InitializeBoard();

    _myPlayer = std::make_unique<Players::ControllablePlayer>(_myColor, board);
    switch (settings->Mode()) {
    case GameMode::Single:
        _otherPlayer = std::make_unique<Players::AIPlayer>(settings->AiParam(), *this, board);
        _recorder = std::make_shared<PlayRecord::MatchRecorder>(_myColor, std::string(), "AI");
        break;
    case GameMode::Multi:
    case GameMode::BotMatch:
        if (settings->Mode() == GameMode::Multi) _otherPlayer = std::make_unique<Players::MatchOtherPlayer>(board);
        else _otherPlayer = std::make_unique<Players::AIPlayer>(settings->AiParam(), *this, board);
        // Outside Single, give-up starts enabled only for the side that moves first, which is
        // Black.
        if (_pausePaneContainer != nullptr) _pausePaneContainer->SetActiveGiveUp(_turnColor == _myColor);
        _recorder = std::make_shared<PlayRecord::MatchRecorder>(_myColor, settings->OtherUuid(), settings->OtherName());
        break;
    default: throw ArgumentOutOfRangeError("Mode", static_cast<std::int64_t>(settings->Mode()));
    }

    if (!_outGameProcessMaker) throw std::logic_error("GameFlow: no after-game process maker");
    // The maker receives a reference to the recorder, so the recorder has to exist by now and must
    // not be replaced later.
    _outGameProcessByMode = _outGameProcessMaker(settings->Mode(), *_recorder, settings->AiParam());

    AnalyticsSupport::SendGameInfoToAnalytics::SendBattleEventToAnalytics(_myColor);

    _adsHelper = _outGameProcessByMode->SetUpAds();
    if (_adsHelper) _adsHelper->Prepare();

    // One order to start over has two handlers: the first stops the old run at once, the second
    // starts the new one a frame later.
    _root->OnInitGameOrdered().subscribe([this](const platform::Unit&) { RestartAtOnce(); }).addTo(*this);
    _root->OnInitGameOrdered().delayFrame(1).subscribe([this](const platform::Unit&) { StartBattle(); }).addTo(*this);
}

void GameFlow::onStart()
{
    _myPlayer->Initialize();
    _otherPlayer->Initialize();
    // Clock updates begin only here, once both players are initialised; EndGame empties the action
    // to stop them.
    _inGameUpdateAction = [this] { InGameUpdate(); };
    StartBattle();
}

void GameFlow::StartBattle()
{
    // The fresh source gives this run its own token, cancelled either through _battleCancellation
    // or by the scene's destruction.
    _battleCancellation = platform::CancellationSource::createLinked({platform::cancellationTokenOnDestroy(*this)});
    Boot(_battleCancellation.token()).forget();
}

void GameFlow::RestartAtOnce()
{
    // Closing the turn before the cancel means that the old loop, as it unwinds, finds its turn
    // closed and leaves the new state alone.
    CloseTurn();
    _turnColor = GridState::Black;
    _turn = 1;
    _battleCancellation.cancel();
    // The after-game process shares this record, so it is emptied in place.
    auto& record = _recorder->RecordData();
    // Both identities and the user's colour carry over; the winner goes back to Undefined.
    record =
        PlayRecord::Playing::RecordData(record.myColor(), record.otherUuid(), record.otherName(), GridState::Undefined);
}

void GameFlow::onUpdate()
{
    // Once the game is over neither the clocks nor a move still in the buffer is handled.
    if (_isFinished) return;
    if (_inGameUpdateAction) _inGameUpdateAction();
    SendBufferedMove();
}

void GameFlow::InGameUpdate()
{
    _timeKeeper->Update(static_cast<float>(context().clock().deltaTime()));
    // The flag follows the latest check and may fall back to false, whereas
    // _isSendTimeNotStopEvent stays set, so the event goes out once however many frames exceed the
    // threshold.
    _isAppearTimeNotStop = _timeKeeper->IsThrowTimeError(TimeErrorThreshold);
    if (_isAppearTimeNotStop && !_isSendTimeNotStopEvent) {
        _isSendTimeNotStopEvent = true;
        AnalyticsParameterSender::EventSend("TimeNotStopException");
    }
}

void GameFlow::SendBufferedMove()
{
    // Retried each frame until the room can send. The buffer holds one move, which is enough
    // because the turn that filled it waits for the board before it closes.
    if (DataType::PutStoneInfoHelper::IsDefault(_putStoneInfoBuffer)) return;
    const auto room = Connection::CurrentGameRoom(context());
    if (!room || !room->CanSend()) return;
    const DataType::PutStoneInfo info = _putStoneInfoBuffer;
    // Emptied before sending, so the next frame does not send the move again.
    _putStoneInfoBuffer.SetDefault();
    SendMove(*room, info);
}

void GameFlow::SendMove(Connection::IGameRoom& room, DataType::PutStoneInfo info)
{
    // The move goes with its number and the whole move string, so a phone that
    // missed moves around a drop can catch up from the room.
    auto& record = _recorder->RecordData();
    // The move being sent is not in the log yet: with four moves logged it goes out as number 5,
    // and its text is appended to the string of those four.
    const int moveNumber = static_cast<int>(record.PutLogList().size()) + 1;
    room.SendPutStoneInfo(info, moveNumber,
                          record.GetGeneralReversiRecordString() + Connection::MatchRoomKeys::MoveText(info.Point));
}

// Drives one run of the turn loop. A cancelled run stops without ending the game, since whoever
// cancelled it decides what follows: ForceFinish has called EndGame itself, and a restart begins a
// new run.
platform::Task<void> GameFlow::Boot(platform::CancellationToken token)
{
    try {
        co_await TurnControl(token);
    } catch (const platform::OperationCanceledException& cancelled) {
        context().log().info(std::string("Battle Sequence Cancelled.\n") + cancelled.what());
        co_return;
    }
    // Reached only when the loop ends by itself, so the winner comes from the board and the finish
    // is not a forced one.
    EndGame(_root->BoardProcess().GetAdvantageSide(), false);
    context().log().info("Normal End");
    FinishGame(token).forget();
}

// Marks a turn as open for the lifetime of this object. The growing number identifies the turn: if
// turn 3 is closed by a restart and turn 4 opens before turn 3 unwinds, the destructor of turn 3
// sees 4 and leaves it open.
GameFlow::OpenTurn::OpenTurn(GameFlow& flow, Players::Player& player) : _flow(flow), _number(++flow._turnsOpened)
{
    _flow._nowPlayer = &player;
    _flow._openTurn = _number;
}

GameFlow::OpenTurn::~OpenTurn()
{
    // A restart or the game's end may have closed this turn already, and a new one may be open.
    if (_flow._openTurn == _number) _flow.CloseTurn();
}

// May be called more than once for a turn. _nowPlayer is cleared before TurnEnd runs, so a
// repeated or nested call finds null and stops; an _openTurn of 0 tells the OpenTurn destructor
// that nothing is left to close.
void GameFlow::CloseTurn()
{
    Players::Player* player = std::exchange(_nowPlayer, nullptr);
    _openTurn = 0;
    if (player == nullptr) return;
    player->TurnEnd();
    // A cancelled turn unwinds after the scene has gone: the board is gone with it.
    if (alive()) _root->BoardProcess().DisableCanPutMarker();
}

// The state shared by both endings. The finished flag, the winner and the forced flag are set
// before anything is notified, so subscribers of the subject read the final values, and the turn
// is closed and the clocks have no target by then.
void GameFlow::EndGame(GridState winnerColor, bool forced)
{
    _isFinished = true;
    _winnerColor = winnerColor;
    _isForceFinished = forced;
    CloseTurn();
    _timeKeeper->TargetSwitch(DefineValues::PlayerSide::None);
    _inGameUpdateAction = nullptr;
    _finishGameSubject.onNext();
}

platform::Task<void> GameFlow::TurnControl(platform::CancellationToken token)
{
    BoardProcess& board = _root->BoardProcess();
    for (;;) {
        // Switched before the player is asked, so thinking time counts against the side to move.
        _timeKeeper->TargetSwitch(IsMyTurn() ? DefineValues::PlayerSide::Me : DefineValues::PlayerSide::Other);
        {
            Players::Player* player = IsMyTurn() ? _myPlayer.get() : _otherPlayer.get();
            const OpenTurn openTurn(*this, *player);

            board.TurnStart(_turnColor);
            board.ActivateCanPutMarker();
            player->TurnStart();
            const int position = co_await player->GetPutPosition(token);
            // Keeps a position that arrives together with a cancel from reaching the board or the
            // room.
            token.throwIfCancellationRequested();

            const auto mode = GameSettings::Instance()->Mode();
            switch (mode) {
            case GameMode::Single:
            case GameMode::BotMatch:
                // In these modes the move is applied here directly; -1 places nothing.
                if (position != -1) board.PushGrid(position, _turnColor);
                break;
            case GameMode::Multi: {
                if (position != -1) {
                    const DataType::PutStoneInfo info{_turnColor, position};
                    const auto room = Connection::CurrentGameRoom(context());
                    // A move that cannot be sent now is kept, and onUpdate sends it once the room
                    // accepts it. Nothing is pushed to the board here in either case.
                    if (room && room->CanSend()) SendMove(*room, info);
                    else _putStoneInfoBuffer = info;
                }
                // The move lands through the room's echo; a buffered one once it is sent.
                co_await platform::waitUntil([&board] { return board.IsControlledInTurn(); }, token);
                break;
            }
            default: throw ArgumentOutOfRangeError("Mode", static_cast<std::int64_t>(mode));
            }
        }  // the turn closes here, and on every other way out of it

        co_await platform::delay(std::chrono::milliseconds(DefineValues::TurnEndWait), token);

        const GridState next = GetNextTurnColor();
        if (next == GridState::None) co_return;
        _turnColor = next;
        // Subscribers see the new colour in _turnColor while _turn still holds the number of the
        // turn just finished.
        _turnChangeSubject.onNext(next);
        _turn += 1;
    }
}

// The opponent is tried first. After a Black move White is next if it has a square; if not, Black
// plays again, and that still counts as a new turn. None means neither can move, which ends the
// loop.
GridState GameFlow::GetNextTurnColor()
{
    BoardProcess& board = _root->BoardProcess();
    const GridState other = GridStateHelper::GetFlipState(_turnColor);
    if (board.CheckCanPutStoneAll(other, true)) return other;
    if (board.CheckCanPutStoneAll(_turnColor, true)) return _turnColor;
    return GridState::None;
}

void GameFlow::ForceFinish(GridState winnerColor)
{
    context().log().info("Force End.");
    if (_isFinished) {
        context().log().info("The game has already finished; the forced finish changes nothing.");
        return;
    }
    // The game is marked finished before the cancel, so the loop unwinds into a turn that is
    // already closed. A later call returns at the check above and cannot alter the winner.
    EndGame(winnerColor, true);
    _battleCancellation.cancel();
    // FinishGame waits on its token, and the one just cancelled would stop it, so it gets a new
    // source.
    _battleCancellation = platform::CancellationSource::createLinked({platform::cancellationTokenOnDestroy(*this)});
    FinishGame(_battleCancellation.token()).forget();
}

platform::Task<void> GameFlow::FinishGame(platform::CancellationToken token)
{
    _recorder->RecordData().winnerColor(_winnerColor);

    // Online the master claims the upload; so does a phone out of the room at
    // the end, as it may have been the master. The other phone waits for the
    // master's claim, and claims itself should none come. The room keeps one
    // claim: only that phone uploads, and every other phone takes the room's
    // result as the match's, its own finish (a forced win included) giving way.
    bool isUploader = false;
    if (const auto room = Connection::CurrentGameRoom(context())) {
        const double deadline = context().clock().time() + Connection::RoomGameLink::ClaimWaitSeconds;
        // The wait ends as soon as a result is in the room, this phone cannot send, it is the
        // master, or the deadline passes.
        const auto resultOrClaimer = [this, room, deadline] {
            return room->RoomResult() || !room->CanSend() || room->IsMasterClient() ||
                context().clock().time() >= deadline;
        };
        co_await platform::waitUntil(resultOrClaimer, token);
        auto& record = _recorder->RecordData();
        // Asked again because a result may have ended the wait; then there is nothing to claim and
        // this phone does not upload.
        if (!room->RoomResult()) {
            isUploader = co_await room->ClaimResult(_winnerColor, static_cast<int>(record.PutLogList().size()),
                                                    record.GetGeneralReversiRecordString(), token);
        }
        const auto roomResult = room->RoomResult();
        // If this phone ended with Black as winner and the room holds White, White goes into both
        // _winnerColor and the record. Equal results change nothing, the forced flag included.
        if (!isUploader && roomResult && *roomResult != _winnerColor) {
            context().log().info("The room holds another result; it is the match's.");
            _winnerColor = *roomResult;
            // The result comes from the room, not from this board.
            _isForceFinished = true;
            record.winnerColor(_winnerColor);
        }
    }

    // Fetched before the upload step, so the figure handed to the result scene does not depend on
    // it.
    const float beforeRateWhenBattleFinished = co_await OutGame::FetchRateWhenBattleFinished(token);

    // Runs before the server step and so takes place even when that step fails. Without a room
    // isUploader is still false here, and both steps run all the same.
    _outGameProcessByMode->LocalProcess();
    const bool ok = co_await _outGameProcessByMode->ServerSendProcess(isUploader, token);
    if (ok) {
        GoToResultScene(beforeRateWhenBattleFinished, token).forget();
        co_return;
    }
    // The failure route never reaches FinishRoomConnection, so the room is left here, without
    // waiting for the other player.
    if (const auto room = Connection::CurrentGameRoom(context())) room->Disconnect();
    ShowUploadFailure();
}

platform::Task<void> GameFlow::GoToResultScene(float beforeRateWhenBattleFinished, platform::CancellationToken token)
{
    DataContainer::RecordDataContainerSingleton::Create(_recorder);
    // The room is left before the result scene is requested, so a cancel during that wait also
    // keeps the scene from loading.
    co_await FinishRoomConnection(token);

    // The result scene is made ready beside this one; this scene goes once it shows.
    Utility::SceneChanger::InvokeActionOnloadScene(
        SceneNames::ViewGame, _waitSecondAfterFinish,
        [this, beforeRateWhenBattleFinished](const platform::SceneRef& viewGame) {
            // An invalid scene yields a null presenter; ApplyResult is still called with it, and
            // the load screen is hidden either way.
            Result::ResultPresenter* presenter = viewGame.isValid()
                ? _resultHandOff(*viewGame, _recorder, _adsHelper, beforeRateWhenBattleFinished, _isForceFinished)
                : nullptr;
            _outGameProcessByMode->ApplyResult(presenter);
            GenericUIParts::LoadScreenController::SetActive(false);
        },
        token)
        .forget();
}

// Leaves the room in step with the other phone: marks this player's battle as ended, lets a frame
// pass, waits until every player has left the battle, then disconnects. Without a connected room
// it returns at once.
platform::Task<void> GameFlow::FinishRoomConnection(platform::CancellationToken token)
{
    platform::AppContext& context = platform::AppContext::current();
    const auto room = Connection::CurrentGameRoom(context);
    if (!room || !room->IsConnected()) co_return;
    room->SetBattleEnd();
    co_await platform::nextFrame(token);
    const auto everyoneLeft = [room] { return room->EveryPlayerLeftBattle(); };
    co_await platform::waitUntil(everyoneLeft, token);
    room->Disconnect();
}

void GameFlow::ShowUploadFailure()
{
    GenericUIParts::LoadScreenController::SetActive(false);
    auto* dialogs = GenericUIParts::DialogAccessor::Instance();
    if (dialogs == nullptr) {
        context().log().warning("No dialog to report the failed upload.");
        return;
    }
    // The button's callback captures the app context and not this object, so pressing it does not
    // rely on this scene's object.
    platform::AppContext* phone = &context();
    // The message says that the data server could not be reached, that the app returns to the
    // title, and that the match history will be saved at the next connection.
    dialogs->PopUpSingleMenu(
        "Network Error",
        "データサーバとの接続に失敗しました。\nタイトルに戻ります。\n次回接続時に対戦履歴は保存されます。",
        [phone] { phone->scenes().loadScene(SceneNames::Top); }, true);
}

// Shared by onDestroy and onQuit; whichever comes first does the work, so the log line and the
// analytics event are not doubled.
void GameFlow::CancelOnLeave(const char* logLine)
{
    // A quit destroys the scene afterwards; the game is left once.
    if (_left) return;
    _left = true;
    _battleCancellation.cancel();
    context().log().info(logLine);
    // Sent only if the last clock check before leaving was still over the threshold; an earlier
    // excess that has passed does not count.
    if (_isAppearTimeNotStop) AnalyticsParameterSender::EventSend("EndWithTimeNotStop");
}

void GameFlow::onDestroy()
{
    CancelOnLeave("Cancel in Destroy.");
}

void GameFlow::onQuit()
{
    CancelOnLeave("Cancel in Quit.");
}

}  // namespace GameMain::GameProcess
