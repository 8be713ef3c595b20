#include "game/viewgame/ResultPresenter.hpp"

#include "foundation/DefineValues.hpp"
#include "game/record/RecordDataContainerSingleton.hpp"
#include "platform/runtime/AppContext.hpp"

namespace Result {

namespace {
constexpr const char* DiscTail = "枚";
}

const char* ResultPresenter::OutcomeText(GridState myColor, GridState winner)
{
    if (winner == myColor) return WinText;
    if (winner == GridState::None) return DrawText;
    return LoseText;
}

const char* ResultPresenter::BackSceneOf(Settings::GameSettings::GameMode mode)
{
    return mode == Settings::GameSettings::GameMode::Single ? "LevelSelect" : "Top";
}

void ResultPresenter::ApplyResult(Settings::GameSettings::GameMode mode, const PlayRecord::MatchRecorder& recorder,
                                  int level)
{
    _mode = mode;
    int black = 0;
    int white = 0;
    recorder.RecordData().CountStoneAtEnd(black, white);
    const bool iAmBlack = recorder.MyColor() == GridState::Black;
    const char* outcome = OutcomeText(recorder.MyColor(), recorder.RecordData().winnerColor());
    if (_views.outcome != nullptr) _views.outcome->setText(outcome);
    if (_views.outcomeGraphic != nullptr) {
        const std::string sprite = outcome == WinText ? "result_win"
            : outcome == DrawText                     ? "result_draw"
                                                      : "result_lose";
        _views.outcomeGraphic->setSprite(platform::Sprite(sprite));
    }
    if (_views.myDiscs != nullptr) _views.myDiscs->setText(std::to_string(iAmBlack ? black : white) + DiscTail);
    if (_views.otherDiscs != nullptr) _views.otherDiscs->setText(std::to_string(iAmBlack ? white : black) + DiscTail);
    if (_views.level != nullptr) {
        _views.level->setText(level > 0 ? "Level " + std::to_string(level) : std::string());
        _views.level->sceneObject().setActive(level > 0);
    }
}

void ResultPresenter::onStart()
{
    // A scene opened without the game's hand-over shows the last finished game.
    if (!_mode) {
        const auto container = DataContainer::RecordDataContainerSingleton::instance();
        if (container && container->recorder() && Settings::GameSettings::HasInstance()) {
            const auto settings = Settings::GameSettings::Instance();
            ApplyResult(
                settings->Mode(), *container->recorder(),
                settings->Mode() == Settings::GameSettings::GameMode::Single ? settings->AiParam().level() : -1);
        }
    }
    if (_views.back != nullptr)
        _views.back->onClick().subscribe([this](const platform::Unit&) { GoBack(); }).addTo(*this);
    if (_views.retry != nullptr)
        _views.retry->onClick().subscribe([this](const platform::Unit&) { Retry(); }).addTo(*this);
}

void ResultPresenter::GoBack()
{
    auto& scenes = context().scenes();
    const char* target = BackSceneOf(_mode.value_or(Settings::GameSettings::GameMode::Single));
    if (scenes.hasScene(target)) {
        scenes.loadScene(target);
    } else if (scenes.hasScene("Top")) {
        scenes.loadScene("Top");
    }
}

void ResultPresenter::Retry()
{
    auto& scenes = context().scenes();
    const bool practice =
        _mode.value_or(Settings::GameSettings::GameMode::Single) == Settings::GameSettings::GameMode::Single;
    // A practice game starts again from the same record; a match needs a new opponent.
    const char* target = practice ? "GameMain" : "Matching";
    if (scenes.hasScene(target)) scenes.loadScene(target);
}

}  // namespace Result
