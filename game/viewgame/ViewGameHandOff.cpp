/*
 * Passes a match record to the replay and, after a game, prepares the result panel over it.
 * HandOverFinishedGame and OpenRecordInViewer share InjectGame and differ in what the return
 * button does: bring the panel back or load another scene. ViewGameEntry runs the same hand-over
 * from the stored record when the replay root has had none. The root's Injected and the
 * presenter's Initialized and Applied states keep that fallback from repeating finished steps.
 */
#include "game/viewgame/ViewGameHandOff.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/GridStateHelper.hpp"
#include "foundation/PrefsKey.hpp"
#include "game/record/RecordDataContainerSingleton.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/viewgame/LoadSceneWithAction.hpp"
#include "game/viewgame/ResultPresenter.hpp"
#include "game/viewgame/ViewGameScene.hpp"
#include "game/viewgame/ViewGameSingleton.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/storage/PhoneStorage.hpp"

namespace ViewGame {

namespace {

// The user's banner comes first and the opponent's gets the flipped colour: a Black user faces a
// White opponent. The replay begins at the first log index.
void InjectGame(ViewGameSingleton& root, const PlayRecord::MatchRecorder& recorder, std::function<void()> onReturn)
{
    const GridState myColor = recorder.MyColor();
    root.InjectByOtherScene(recorder.RecordData().GetPutGridArray(), UI::BeginLogIndex::First,
                            BattleBannerInfo(OwnBannerName(), myColor),
                            BattleBannerInfo(recorder.RecordData().otherName(), GridStateHelper::GetFlipState(myColor)),
                            std::move(onReturn));
}

// The presenter is looked up when the action runs, not when it is made, so a return pressed after
// the presenter is gone does nothing.
std::function<void()> ActivateLater(Result::ResultPresenter* presenter)
{
    platform::Ref<Result::ResultPresenter> ref(presenter);
    return [ref] {
        if (auto* live = ref.get()) live->Activate();
    };
}

}  // namespace

std::string OwnBannerName()
{
    const std::string name = platform::PhoneStorage::current().preferences().getString(PrefsKey::NameKey, "");
    return name.empty() ? "あなた" : name;
}

// The presenter is found before the injection because the return action needs it. A null recorder
// skips the replay but still initializes the panel, and a missing root leaves it without an index
// control.
Result::ResultPresenter* HandOverFinishedGame(platform::Scene& viewGame,
                                              std::shared_ptr<PlayRecord::MatchRecorder> recorder,
                                              std::shared_ptr<MobileAdsSupport::IAdsHelper> adsHelper,
                                              float beforeRateWhenBattleFinished, bool isForceFinished)
{
    auto* presenter = viewGame.findObjectOfType<Result::ResultPresenter>(true);
    auto* root = viewGame.findObjectOfType<ViewGameSingleton>(true);
    if (root != nullptr && recorder) InjectGame(*root, *recorder, ActivateLater(presenter));
    if (presenter != nullptr)
        presenter->Initialize(std::move(adsHelper), viewGame.findObjectOfType<UI::HudControl>(true),
                              root != nullptr ? root->indexControl() : nullptr, beforeRateWhenBattleFinished,
                              isForceFinished);
    return presenter;
}

void OpenRecordInViewer(PlayRecord::MatchRecorder recorder, std::string returnScene)
{
    // The container and the load action share one record, which therefore outlives this call.
    auto shared = std::make_shared<PlayRecord::MatchRecorder>(std::move(recorder));
    DataContainer::RecordDataContainerSingleton::Create(shared);
    LoadSceneWithAction(SceneNames::ViewGame, 0.1, [shared, returnScene](platform::Scene& scene) {
        // A record from the list has no outcome to present, so the panel is switched off.
        if (auto* presenter = scene.findObjectOfType<Result::ResultPresenter>(true)) presenter->DeActivate();
        if (auto* root = scene.findObjectOfType<ViewGameSingleton>(true)) {
            // returnScene is captured by value because the button is pressed long after this
            // function has returned. An unregistered name makes the button do nothing.
            InjectGame(*root, *shared, [returnScene] {
                auto& scenes = platform::AppContext::current().scenes();
                if (scenes.hasScene(returnScene)) scenes.loadScene(returnScene);
            });
        }
    });
}

void ViewGameEntry::onStart()
{
    auto& scene = sceneObject().scene();
    auto* root = scene.findObjectOfType<ViewGameSingleton>(true);
    auto* presenter = scene.findObjectOfType<Result::ResultPresenter>(true);
    if (root == nullptr) return;
    const auto container = DataContainer::RecordDataContainerSingleton::instance();
    const auto recorder = container ? container->recorder() : nullptr;
    // An injected root already has its game, so the stored record must not replace it.
    if (!root->Injected() && recorder) {
        if (presenter == nullptr || !presenter->Initialized())
            HandOverFinishedGame(scene, recorder, nullptr, -1.0f, false);
        // ApplyResult needs the mode, so without a settings instance no result is applied and the
        // panel is closed below. Only practice has a level to pass; other modes send -1.
        if (presenter != nullptr && !presenter->Applied() && Settings::GameSettings::HasInstance()) {
            const auto settings = Settings::GameSettings::Instance();
            const bool practice = settings->Mode() == Settings::GameSettings::GameMode::Single;
            presenter->ApplyResult(settings->Mode(), *recorder, practice ? settings->AiParam().level() : -1);
        }
    }
    // A replay without a result to show has no panel over it.
    if (presenter != nullptr && !presenter->Applied()) presenter->DeActivate();
}

}  // namespace ViewGame
