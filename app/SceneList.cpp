/*
 * Registers each scene under its name and supplies the ordered names from which a default start is
 * picked. Most scenes register through a function of their own module; the gallery is registered
 * here by name and builder. A new scene needs a line in registerScenes, and a place among the
 * candidates only if the app may start there.
 */
#include "app/SceneList.hpp"

#include "app/GalleryScene.hpp"
#include "foundation/SceneNames.hpp"
#include "game/levelselect/LevelSelectScene.hpp"
#include "game/matching/scene/MatchingScene.hpp"
#include "game/scene/GameMainScene.hpp"
#include "game/viewgame/ViewGameScene.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "screens/mypage/MyPageScene.hpp"
#include "screens/ranking/RankingScene.hpp"
#include "screens/records/RecordSelectScene.hpp"
#include "screens/scenes/StartupScenes.hpp"

namespace app {

void registerScenes(platform::SceneManager& scenes)
{
    // One line per scene builder; the start-up chain's first scene comes first.
    Screens::RegisterBootScene(scenes);
    Screens::RegisterRegisterScene(scenes);
    Screens::RegisterTopScene(scenes);
    GameMain::Scene::RegisterGameMainScene(scenes);
    Practice::LevelSelect::RegisterLevelSelectScene(scenes);
    ViewGame::RegisterViewGameScene(scenes);
    MyPage::RegisterMyPageScene(scenes);
    RecordSelect::Select::RegisterRecordSelectScene(scenes);
    Ranking::RegisterRankingScene(scenes);
    Matching::Scene::RegisterMatchingScene(scenes);
    scenes.registerScene(GallerySceneName, buildGalleryScene);
}

const std::vector<std::string>& startSceneCandidates()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Order is preference: Boot wins when registered, and the gallery is the last resort.
    static const std::vector<std::string> names{SceneNames::Boot, SceneNames::LevelSelect, SceneNames::GameMain,
                                                GallerySceneName};
    return names;
}

}  // namespace app
