#pragma once
// The practice select's root: the page shown (0 to 8), kept in the
// preference "pracIndex" and saved on every page move, the page buttons'
// states, and the start of a practice game at a level. A stored page outside
// 0..8 is replaced by 0, so no stored value can point outside the levels.

#include "game/settings/AiParameter.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/ui/Graphic.hpp"

namespace Practice::LevelSelect {

class LevelButtonsActivator;
class DifficultyButtonsAnimation;
class LevelOnClicks;

class LevelSelectTerminal : public platform::Component {
public:
    static constexpr int MaxPage = 8;

    // The current phone's live instance; null when none.
    static LevelSelectTerminal* instance();

    void SetSceneData(LevelButtonsActivator& activator, DifficultyButtonsAnimation& buttonsAnimation,
                      LevelOnClicks& clicks, platform::Text* pageText);

    void MoveToPrev();
    void MoveToNext();
    int NowPage() const { return _nowPage; }

    // Starts a practice game against the level, in the colour chosen.
    static void Play(const SettingData::AiLevel::AiParameter& parameter);
    static std::string OpponentName(int level);

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void LoadSelectedPageByPrefs();
    void StorePage();
    void ShowPage();
    void ActivatePage();

    LevelButtonsActivator* _activator = nullptr;
    DifficultyButtonsAnimation* _buttonsAnimation = nullptr;
    LevelOnClicks* _clicks = nullptr;
    platform::Text* _pageText = nullptr;
    int _nowPage = 0;
    int _maxPage = MaxPage;
    platform::CancellationSource _cancellationTokenSource;
};

}  // namespace Practice::LevelSelect
