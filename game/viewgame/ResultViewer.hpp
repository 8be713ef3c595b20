#pragma once
// What the result panel shows: both colours, both final disc counts, the win,
// loss or draw graphic, the menu of the mode, and either the practice line
// (level, the stars of this game, a newly opened level) or the rating view.

#include "game/record/MatchRecorder.hpp"
#include "game/settings/GameSettings.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/ui/Graphic.hpp"

namespace Result::View {

class RateView;
class SingleMenuPane;

class ResultViewer : public platform::Component {
public:
    static constexpr const char* CountTail = "枚";

    struct Views {
        platform::SceneObject* winGraphic = nullptr;
        platform::SceneObject* loseGraphic = nullptr;
        platform::SceneObject* evenGraphic = nullptr;
        platform::Image* myColor = nullptr;
        platform::Image* otherColor = nullptr;
        platform::Text* myCount = nullptr;
        platform::Text* otherCount = nullptr;
        platform::Text* otherName = nullptr;
        RateView* rateView = nullptr;
        SingleMenuPane* singleMenuPane = nullptr;
        platform::SceneObject* pvpMenu = nullptr;  // the match menu
        // The practice line.
        platform::SceneObject* practiceInfo = nullptr;
        platform::Text* levelText = nullptr;
        platform::Image* starImage = nullptr;
        platform::Text* unlockText = nullptr;
    };
    void SetViews(Views views);

    void SingleOutputData(Settings::GameSettings::GameMode mode, const PlayRecord::MatchRecorder& recorder,
                          int nowLevel, bool unlockedNext);
    void MultiOutputData(Settings::GameSettings::GameMode mode, const PlayRecord::MatchRecorder& recorder,
                         float beforeRate, float afterRate);
    // A match's outcome and menu while its rating after is still being fetched.
    void OutputBeforeRate(Settings::GameSettings::GameMode mode, const PlayRecord::MatchRecorder& recorder);

    // The practice menu's next button unusable until ActivateControlButton.
    void Initialize();
    void Output(const PlayRecord::MatchRecorder& recorder);
    // A mode outside the three raises ArgumentError ("mode").
    void ActivateControlButton(Settings::GameSettings::GameMode mode, bool canGoNextLevel);

    // The user's final discs, from the record.
    static int OwnStoneCount(const PlayRecord::MatchRecorder& recorder);

private:
    void OutputPractice(const PlayRecord::MatchRecorder& recorder, int nowLevel, bool unlockedNext);

    Views _views;
};

}  // namespace Result::View
