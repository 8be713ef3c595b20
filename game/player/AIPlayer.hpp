#pragma once
// The engine opponent of practice and bot games: it copies the board into
// bitboards, asks the engine on the thread pool, and never answers sooner
// than WaitMilTime after it was asked, so a person can follow its moves.

#include "foundation/GridState.hpp"
#include "game/player/Player.hpp"
#include "game/player/UsingAiInput.hpp"
#include "game/settings/AiParameter.hpp"

#include <memory>
#include <optional>

namespace GameMain::GameProcess {
class BoardProcess;
class IGameState;
}  // namespace GameMain::GameProcess

namespace GameMain::GameProcess::Players {

class AiModeHelper {
public:
    // A and B keep their number; anything else raises ArgumentOutOfRangeError("mode").
    static AiMode ToInGameMode(SettingData::AiLevel::AiMode mode);
};

class AIPlayer final : public Player {
public:
    static constexpr int WaitMilTime = 500;
    // Illegal answers searched again before the first legal square is played instead.
    static constexpr int MaxSearchRetries = 3;

    AIPlayer(std::optional<SettingData::AiLevel::AiParameter> referenceParameter, IGameState& gameState,
             BoardProcess& boardProcess);

    // Makes the engine (it reads the opening book from the data folder).
    void Initialize() override;
    void TurnStart() override {}
    platform::Task<int> GetPutPosition(platform::CancellationToken token) override;
    void TurnEnd() override {}
    bool CheckCanPutPosition(int) override { return false; }

    const UsingAiInput* AiInput() const { return _aiInput.get(); }

private:
    int FirstLegalSquare() const;

    std::unique_ptr<UsingAiInput> _aiInput;
    GridState _myColor = GridState::Undefined;
    std::optional<SettingData::AiLevel::AiParameter> _referenceParameter;
    IGameState* _gameState;
    BoardProcess* _boardProcess;
};

}  // namespace GameMain::GameProcess::Players
