/*
 * Fills the result panel from a finished game's record. A practice game enters through
 * SingleOutputData, a match through OutputBeforeRate, either alone or as the first step of
 * MultiOutputData. Both paths reset the practice menu, draw colours, counts and outcome, pick the
 * menu, and then settle the practice line or the rating. The views are borrowed pointers that must
 * be set beforehand; an unset one is skipped, so a panel with fewer parts still shows the rest.
 */
#include "game/viewgame/ResultViewer.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "game/result/PracticeStars.hpp"
#include "game/savedata/SoloGameRecord.hpp"
#include "game/viewgame/RateView.hpp"
#include "game/viewgame/ResultMenus.hpp"
#include "platform/runtime/SceneObject.hpp"

namespace Result::View {

using GameMode = Settings::GameSettings::GameMode;

namespace {

void Show(platform::SceneObject* object, bool active)
{
    if (object != nullptr) object->setActive(active);
}

}  // namespace

// Replaces the whole set: a field left null here also drops the pointer held from an earlier call.
void ResultViewer::SetViews(Views views)
{
    _views = views;
}

void ResultViewer::Initialize()
{
    if (_views.singleMenuPane != nullptr) _views.singleMenuPane->Initialize();
}

// With 40 black and 24 white discs, a user playing White gets 24. A colour other than Black reads
// the white count.
int ResultViewer::OwnStoneCount(const PlayRecord::MatchRecorder& recorder)
{
    int black = 0;
    int white = 0;
    recorder.RecordData().CountStoneAtEnd(black, white);
    return recorder.MyColor() == GridState::Black ? black : white;
}

void ResultViewer::Output(const PlayRecord::MatchRecorder& recorder)
{
    const bool iAmBlack = recorder.MyColor() == GridState::Black;
    const platform::Sprite black("disc_black");
    const platform::Sprite white("disc_white");
    if (_views.myColor != nullptr) _views.myColor->setSprite(iAmBlack ? black : white);
    if (_views.otherColor != nullptr) _views.otherColor->setSprite(iAmBlack ? white : black);

    int blackCount = 0;
    int whiteCount = 0;
    recorder.RecordData().CountStoneAtEnd(blackCount, whiteCount);
    // Own and other counts are picked by colour, not by outcome: at black 40, white 24, a White
    // user sees "24枚" on the own side and "40枚" opposite.
    if (_views.myCount != nullptr)
        _views.myCount->setText(std::to_string(iAmBlack ? blackCount : whiteCount) + CountTail);
    if (_views.otherCount != nullptr)
        _views.otherCount->setText(std::to_string(iAmBlack ? whiteCount : blackCount) + CountTail);
    if (_views.otherName != nullptr) _views.otherName->setText(recorder.RecordData().otherName());

    const GridState winner = recorder.RecordData().winnerColor();
    // Exactly one of the three conditions holds. Without the None test a draw would also show the
    // loss graphic, since None differs from the user's colour.
    Show(_views.evenGraphic, winner == GridState::None);
    Show(_views.winGraphic, winner != GridState::None && winner == recorder.MyColor());
    Show(_views.loseGraphic, winner != GridState::None && winner != recorder.MyColor());
}

void ResultViewer::ActivateControlButton(GameMode mode, bool canGoNextLevel)
{
    auto* single = _views.singleMenuPane;
    auto* pvp = _views.pvpMenu;
    switch (mode) {
    case GameMode::Single:
        if (single != nullptr) {
            single->sceneObject().setActive(true);
            single->SetNextInteractable(canGoNextLevel);
        }
        if (pvp != nullptr) pvp->setActive(false);
        return;
    case GameMode::Multi:
    case GameMode::BotMatch:
        if (single != nullptr) {
            single->SetNextInteractable(false);
            single->sceneObject().setActive(false);
        }
        if (pvp != nullptr) pvp->setActive(true);
        return;
    }
    // The switch has no default and its cases return, so only a value outside the enumerators
    // arrives here.
    throw ArgumentError("A game mode outside the three.", "mode");
}

void ResultViewer::SingleOutputData(GameMode mode, const PlayRecord::MatchRecorder& recorder, int nowLevel,
                                    bool unlockedNext)
{
    Initialize();
    Output(recorder);
    // A draw is no win here: its winner is None. A win on LastLevel also leaves the next button
    // off, as no level follows.
    const bool won = recorder.RecordData().winnerColor() == recorder.MyColor();
    ActivateControlButton(mode, won && nowLevel < SaveData::SoloGameRecord::LastLevel);
    if (_views.rateView != nullptr) _views.rateView->sceneObject().setActive(false);
    // Must follow Output, because it overwrites the opponent name written there.
    OutputPractice(recorder, nowLevel, unlockedNext);
}

void ResultViewer::OutputPractice(const PlayRecord::MatchRecorder& recorder, int nowLevel, bool unlockedNext)
{
    Show(_views.practiceInfo, true);
    const bool won = recorder.RecordData().winnerColor() == recorder.MyColor();
    if (_views.levelText != nullptr) _views.levelText->setText("Level " + std::to_string(nowLevel));
    // A practice record names its opponent only "AI"; the panel names the level.
    if (_views.otherName != nullptr) _views.otherName->setText("AI:Level" + std::to_string(nowLevel));
    // A loss or draw earns 0 stars however many discs the user kept.
    const int stars = won ? GameMain::GameProcess::OutGame::StarsFor(OwnStoneCount(recorder)) : 0;
    if (_views.starImage != nullptr)
        _views.starImage->setFillAmount(static_cast<float>(stars) / SaveData::SoloGameRecord::MaxStarCount);
    // After opening from level 3 the line reads "Level 4 が解放されました". Otherwise it is emptied and
    // hidden, so a message from an earlier result cannot linger.
    if (_views.unlockText != nullptr) {
        // Only the game that opened the level says so: a level open before stays unsaid.
        _views.unlockText->setText(unlockedNext ? "Level " + std::to_string(nowLevel + 1) + " が解放されました" : "");
        _views.unlockText->sceneObject().setActive(unlockedNext);
    }
}

void ResultViewer::OutputBeforeRate(GameMode mode, const PlayRecord::MatchRecorder& recorder)
{
    Initialize();
    Output(recorder);
    ActivateControlButton(mode, false);
    Show(_views.practiceInfo, false);
}

// Repeats the whole outcome step, so it works both alone and after an earlier OutputBeforeRate for
// the same match.
void ResultViewer::MultiOutputData(GameMode mode, const PlayRecord::MatchRecorder& recorder, float beforeRate,
                                   float afterRate)
{
    OutputBeforeRate(mode, recorder);
    if (_views.rateView != nullptr) {
        _views.rateView->sceneObject().setActive(true);
        _views.rateView->Output(beforeRate, afterRate);
    }
}

}  // namespace Result::View
