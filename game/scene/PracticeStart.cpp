/*
 * Checks a practice level, stores the settings for that game and loads the game scene.
 */
#include "game/scene/PracticeStart.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/DefineValues.hpp"
#include "game/scene/GameMainScene.hpp"
#include "game/settings/GameEnvironment.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/settings/JyosekiFiles.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/SceneManager.hpp"

#include <stdexcept>
#include <string>

namespace GameMain::Scene {

void StartPracticeGame(platform::AppContext& context, int level, GridState myColor)
{
    // Makes the given phone current until the function returns, for the lookups below that name no
    // context.
    platform::AppContext::Scope current(context);
    const auto& levels = SetUpApp::GameEnvironment::instance()->ResourcesPack().AiLevelDatabase().AiParameters();
    // Tested before anything is changed. The table size counts too, since level 7 reads levels[6].
    if (level < 1 || level > DefineValues::MaxPracticeLevel || static_cast<std::size_t>(level) > levels.size())
        throw std::out_of_range("practice level " + std::to_string(level) + " is not 1.." +
                                std::to_string(DefineValues::MaxPracticeLevel));
    SetUpApp::JyosekiFiles::CheckLoadedJyosekiFile();
    // Must come before the scene loads, because building the scene reads the mode from these
    // settings.
    Settings::GameSettings::Create(Settings::GameSettings::GameMode::Single, "", "AI:Level" + std::to_string(level),
                                   myColor, levels[static_cast<std::size_t>(level - 1)], -1, -1);
    context.scenes().loadScene(SceneNames::GameMain);
}

}  // namespace GameMain::Scene
