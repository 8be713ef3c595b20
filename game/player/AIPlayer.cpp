/*
 * Plays the engine's side of a game. Initialize makes the engine and learns this player's colour,
 * and has to run before GetPutPosition, which uses both. Each move is a search on a copy of the
 * position, whose answer is checked against the board, replaced if the engine keeps giving illegal
 * squares, and held back to a minimum time.
 */
#include "game/player/AIPlayer.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "foundation/DefineValues.hpp"
#include "game/board/BoardProcess.hpp"
#include "game/core/IGameState.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/settings/JyosekiFiles.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/task/FrameAwaits.hpp"

#include <chrono>

namespace GameMain::GameProcess::Players {

AiMode AiModeHelper::ToInGameMode(SettingData::AiLevel::AiMode mode)
{
    switch (mode) {
    case SettingData::AiLevel::AiMode::A: return AiMode::A;
    case SettingData::AiLevel::AiMode::B: return AiMode::B;
    default: throw ArgumentOutOfRangeError("mode", static_cast<std::int64_t>(mode));
    }
}

// The game state and the board are kept as plain pointers and not owned, so both must outlive this
// player.
AIPlayer::AIPlayer(std::optional<SettingData::AiLevel::AiParameter> referenceParameter, IGameState& gameState,
                   BoardProcess& boardProcess)
    : _referenceParameter(std::move(referenceParameter)), _gameState(&gameState), _boardProcess(&boardProcess)
{}

void AIPlayer::Initialize()
{
    // Parameters given to the constructor win over those of the game settings.
    const auto parameter = _referenceParameter ? *_referenceParameter : Settings::GameSettings::Instance()->AiParam();
    // Making the engine reads the book; a lost file would break every engine game for good.
    SetUpApp::JyosekiFiles::CheckLoadedJyosekiFile();
    const std::string bookFolder = platform::PhoneStorage::of(platform::AppContext::current()).dataFolder().dataPath() +
        DefineValues::MergedPath();
    _aiInput = std::make_unique<UsingAiInput>(parameter.level(), parameter.maxDepth(),
                                              AiModeHelper::ToInGameMode(parameter.aiMode()), parameter.negativeRatio(),
                                              parameter.useTheory(), bookFolder);
    // The colour is asked for with this object's own pointer, so the game state must already know
    // this player.
    _myColor = _gameState->GetPlayerColor(this);
}

int AIPlayer::FirstLegalSquare() const
{
    for (int square = 0; square < 64; ++square)
        if (_boardProcess->CanPutGrid(square, _myColor)) return square;
    // -1 means that no square is legal for this colour.
    return -1;
}

platform::Task<int> AIPlayer::GetPutPosition(platform::CancellationToken token)
{
    // Taken once, so repeated searches look at the same position.
    const auto board = _boardProcess->GetBoardDataForAI();
    std::uint64_t me = 0;
    std::uint64_t other = 0;
    switch (_myColor) {
    case GridState::White: me = board.white, other = board.black; break;
    case GridState::Black: me = board.black, other = board.white; break;
    // Reached when the colour is still Undefined, as it is before Initialize.
    default: throw ArgumentOutOfRangeError("_myColor", static_cast<std::int64_t>(_myColor));
    }
    // The stopwatch is the phone's clock, so tests can drive it.
    platform::Clock& clock = platform::AppContext::current().clock();
    for (int attempt = 1;; ++attempt) {
        const auto started = clock.realTimeSinceStart();
        int answer = co_await _aiInput->search(me, other, token);
        const auto elapsed = clock.realTimeSinceStart() - started;
        // Comes before the legality check, so a cancelled search is neither repeated nor played.
        token.throwIfCancellationRequested();
        if (!_boardProcess->CanPutGrid(answer, _myColor)) {
            // The first and second illegal answers search again; the third falls through to the
            // first legal square.
            if (attempt < MaxSearchRetries) continue;
            platform::AppContext::current().log().warning("Engine answered an illegal square " +
                                                          std::to_string(answer) + "; playing the first legal one.");
            answer = FirstLegalSquare();
        }
        const auto floor = std::chrono::milliseconds(WaitMilTime);
        // Only the last search is timed: if it took 120 ms the wait is 380 ms, and from 500 ms on
        // there is none.
        if (elapsed < floor) co_await platform::delay(floor - elapsed, token);
        co_return answer;
    }
}

}  // namespace GameMain::GameProcess::Players
