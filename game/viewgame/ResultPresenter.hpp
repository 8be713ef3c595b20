#pragma once
// The result panel of a finished game, in its small first form: the outcome
// (win, loss or draw), both disc counts, a button back (the level select
// after practice, the title after a match) and a button to play again. A
// fuller result screen replaces it; it keeps the operation the after-game
// processes call.

#include "foundation/GridState.hpp"
#include "game/record/MatchRecorder.hpp"
#include "game/settings/GameSettings.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"

#include <optional>
#include <string>

namespace Result {

class ResultPresenter : public platform::Component {
public:
    static constexpr const char* WinText = "勝ち";
    static constexpr const char* LoseText = "負け";
    static constexpr const char* DrawText = "引き分け";

    struct Views {
        platform::Text* outcome = nullptr;
        platform::Image* outcomeGraphic = nullptr;
        platform::Text* myDiscs = nullptr;
        platform::Text* otherDiscs = nullptr;
        platform::Text* level = nullptr;
        platform::Button* back = nullptr;
        platform::Button* retry = nullptr;
    };
    // The scene data.
    void SetViews(Views views) { _views = views; }

    // Shows the game; level is the practice level, -1 for a match.
    void ApplyResult(Settings::GameSettings::GameMode mode, const PlayRecord::MatchRecorder& recorder, int level);

    // The outcome for the user of colour myColor.
    static const char* OutcomeText(GridState myColor, GridState winner);

    bool Applied() const { return _mode.has_value(); }
    // Where "back" leads in this mode.
    static const char* BackSceneOf(Settings::GameSettings::GameMode mode);

protected:
    void onStart() override;

private:
    void GoBack();
    void Retry();

    Views _views;
    std::optional<Settings::GameSettings::GameMode> _mode;
};

}  // namespace Result
