/*
 * Builds the app's context, picks the scene to begin with and launches it. The constructor sets up
 * clock and log first, then installs settings, storage, services and the room client into the
 * context, and registers the scenes last. startScene only looks names up in that registry; its
 * result is meant for start, which loads the scene and steps one frame.
 */
#include "app/AppPhone.hpp"
#include "foundation/SceneNames.hpp"

#include <cstdint>
#include <iostream>

#include "app/SceneList.hpp"
#include "app/StandInOverlays.hpp"
#include "foundation/PhoneSettings.hpp"
#include "game/scene/GameMainScene.hpp"
#include "game/scene/PracticeStart.hpp"
#include "platform/room/PhoneRoom.hpp"
#include "platform/room/TcpRoomTransport.hpp"
#include "platform/services/PhoneServices.hpp"
#include "platform/storage/PhoneStorage.hpp"

namespace app {

AppPhone::AppPhone(const AppOptions& options) : _practiceLevel(options.level), _clock(std::make_shared<DriverClock>())
{
    // The clock is already in its fast or real mode when the context receives it. Phone and
    // context share the one clock object, so later changes of speed reach both.
    _clock->setFast(options.driverFast);
    _context = std::make_unique<platform::AppContext>(platform::AppContextOptions{"ostrel", _clock});
    auto& ctx = *_context;
    // Logs go to stderr: stdout belongs to the driver's answers.
    ctx.log().setEcho(&std::cerr, "ostrel ");
    for (const auto& problem : options.settingsProblems) ctx.log().warning("Settings: " + problem);
    ctx.app().setVersion(OSTREL_VERSION);
    ctx.clock().setTargetFrameRate(60);

    const auto& settings = options.settings;
    PhoneSettings::Install(ctx, settings);
    platform::PhoneStorage::install(ctx, settings.dataDir);
    platform::PhoneServices::install(ctx, settings.stateDir);
    platform::room::TcpRoomTransportOptions room;
    room.host = settings.roomHost;
    room.port = static_cast<std::uint16_t>(settings.roomPort);
    auto& client = platform::room::PhoneRoom::install(ctx, std::make_shared<platform::room::TcpRoomTransport>(room));
    client.setPropertySendInterval(settings.roomSendInterval());

    registerScenes(ctx.scenes());
    installStandInOverlays(ctx);
}

AppPhone::~AppPhone() = default;

std::string AppPhone::startScene(const std::string& asked) const
{
    auto& scenes = _context->scenes();
    // An unknown name gives an empty string and does not fall back to the candidates.
    if (!asked.empty()) return scenes.hasScene(asked) ? asked : std::string();
    for (const auto& name : startSceneCandidates())
        if (scenes.hasScene(name)) return name;
    return {};
}

void AppPhone::start(const std::string& scene)
{
    {
        // The inner block closes the scope before step() runs.
        platform::AppContext::Scope scope(*_context);
        if (scene == SceneNames::GameMain) GameMain::Scene::StartPracticeGame(*_context, _practiceLevel);
        else _context->scenes().loadScene(scene);
    }
    _context->step();
}

}  // namespace app
