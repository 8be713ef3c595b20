#pragma once
// One game of the scene "GameMain": set-up from the current game-start record,
// the turn loop (ask the player to move, apply it, pause, next colour with
// passes, stop when neither colour can move), the end of the game (by disc
// count or forced), the mode's after-game work, and the hand-off to
// "ViewGame".

#include "foundation/GridState.hpp"
#include "game/clock/TimeKeeper.hpp"
#include "game/core/IGameState.hpp"
#include "game/core/INoticeOuterEvent.hpp"
#include "game/core/IOutGameProcessByMode.hpp"
#include "game/core/PutStoneInfo.hpp"
#include "game/player/Player.hpp"
#include "game/record/MatchRecorder.hpp"
#include "game/settings/AiParameter.hpp"
#include "game/settings/GameSettings.hpp"
#include "platform/reactive/Subject.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

#include <functional>
#include <memory>

namespace platform {
class Scene;
}
namespace Result {
class ResultPresenter;
}
namespace GameMain {
class GameSingleton;
}
namespace GameMain::UI {
class IPausePaneContainer;
}
namespace GameMain::Connection {
class IGameRoom;
}

namespace GameMain::GameProcess {

class GameFlow : public platform::Component, public INoticeOuterEvent, public IGameState {
public:
    static constexpr int UserHavingTime = 300;
    static constexpr float DefaultWaitSecondAfterFinish = 0.5f;
    // Seconds the user's clock may lose on the opponent's turn before it is reported.
    static constexpr float TimeErrorThreshold = 10.0f;

    using OutGameProcessMaker = std::function<std::unique_ptr<OutGame::IOutGameProcessByMode>(
        Settings::GameSettings::GameMode, PlayRecord::MatchRecorder, const SettingData::AiLevel::AiParameter&)>;

    // Hands the finished game to the loaded result scene: its panel for the after-game process, or null.
    using ResultHandOff = std::function<Result::ResultPresenter*(
        platform::Scene& viewGame, std::shared_ptr<PlayRecord::MatchRecorder> recorder,
        std::shared_ptr<MobileAdsSupport::IAdsHelper> adsHelper, float beforeRateWhenBattleFinished,
        bool isForceFinished)>;

    // The scene data; set before the scene's objects are created.
    void SetSceneData(GameSingleton& root, UI::IPausePaneContainer* pausePaneContainer, OutGameProcessMaker maker,
                      ResultHandOff resultHandOff, float waitSecondAfterFinish = DefaultWaitSecondAfterFinish);

    GridState TurnColor() const override { return _turnColor; }
    GridState MyColor() const { return _myColor; }
    int Turn() const { return _turn; }
    bool IsMyTurn() const override { return _turnColor == _myColor; }
    // Set by every end: the last move, a clock, a give-up, a forced finish, the room's result.
    bool IsFinished() const override { return _isFinished; }
    bool IsMoveAwaited() const override { return _nowPlayer != nullptr; }
    // Undefined while the game runs; the winner (None for a draw) once it has ended.
    GridState WinnerColor() const { return _winnerColor; }
    bool IsForceFinished() const { return _isForceFinished; }
    // The player whose move is awaited; null between turns.
    Players::Player* NowPlayer() const { return _nowPlayer; }
    Players::Player& MyPlayer() const { return *_myPlayer; }
    Players::Player& OtherPlayer() const { return *_otherPlayer; }
    GridState GetPlayerColor(const Players::Player* player) const override;

    platform::Observable<GridState> OnTurnChange() const { return _turnChangeSubject.asObservable(); }
    platform::Observable<platform::Unit> OnGameFinished() const override { return _finishGameSubject.asObservable(); }

    PlayRecord::MatchRecorder& Recorder() const override { return *_recorder; }
    void TapSquare(int position) override;
    void RecordMove(GridPoint cell, GridState color, std::vector<GridPoint> flipped) override;
    TimeManage::TimeKeeper& TimeKeeper() const { return *_timeKeeper; }

    // The room watchdog's end of the game with a named winner.
    void ForceFinish(GridState winnerColor) override;

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void onQuit() override;

private:
    platform::Task<void> Boot(platform::CancellationToken token);
    platform::Task<void> TurnControl(platform::CancellationToken token);
    platform::Task<void> FinishGame(platform::CancellationToken token);
    platform::Task<void> GoToResultScene(float beforeRateWhenBattleFinished, platform::CancellationToken token);
    static platform::Task<void> FinishRoomConnection(platform::CancellationToken token);

    // One turn of the loop: opened when the player is asked, closed on every way
    // out of the turn (move, restart, cancellation, game over).
    class OpenTurn {
    public:
        OpenTurn(GameFlow& flow, Players::Player& player);
        ~OpenTurn();
        OpenTurn(const OpenTurn&) = delete;
        OpenTurn& operator=(const OpenTurn&) = delete;

    private:
        GameFlow& _flow;
        int _number;
    };

    // The open turn's clean-up, once: the player's TurnEnd, the marks off, no player awaited.
    void CloseTurn();
    // Every end of the game starts here.
    void EndGame(GridState winnerColor, bool forced);
    GridState GetNextTurnColor();
    void StartBattle();
    void RestartAtOnce();
    void InGameUpdate();
    void SendBufferedMove();
    void SendMove(Connection::IGameRoom& room, DataType::PutStoneInfo info);
    void ShowUploadFailure();
    void CancelOnLeave(const char* logLine);

    GameSingleton* _root = nullptr;
    UI::IPausePaneContainer* _pausePaneContainer = nullptr;
    OutGameProcessMaker _outGameProcessMaker;
    ResultHandOff _resultHandOff;
    float _waitSecondAfterFinish = DefaultWaitSecondAfterFinish;

    GridState _turnColor = GridState::Black;
    GridState _winnerColor = GridState::Undefined;
    GridState _myColor = GridState::Undefined;
    int _turn = 1;
    std::unique_ptr<TimeManage::TimeKeeper> _timeKeeper;
    std::unique_ptr<Players::Player> _myPlayer;
    std::unique_ptr<Players::Player> _otherPlayer;
    Players::Player* _nowPlayer = nullptr;
    int _turnsOpened = 0;
    int _openTurn = 0;  // the number of the open turn, 0 between turns
    platform::Subject<GridState> _turnChangeSubject;
    std::shared_ptr<PlayRecord::MatchRecorder> _recorder;
    bool _isFinished = false;
    std::shared_ptr<MobileAdsSupport::IAdsHelper> _adsHelper;
    platform::CancellationSource _battleCancellation;
    DataType::PutStoneInfo _putStoneInfoBuffer;
    std::function<void()> _inGameUpdateAction;
    bool _isAppearTimeNotStop = false;
    bool _isSendTimeNotStopEvent = false;
    bool _isForceFinished = false;
    bool _left = false;
    std::unique_ptr<OutGame::IOutGameProcessByMode> _outGameProcessByMode;
    platform::Subject<platform::Unit> _finishGameSubject;
};

}  // namespace GameMain::GameProcess
