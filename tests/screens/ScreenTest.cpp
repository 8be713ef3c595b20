/*
 * Puts together a headless phone and steps it frame by frame until something on its screen is
 * true. The constructor installs storage, services and settings in the harness context and
 * registers the three start-up scenes; nothing is loaded until Start. StepUntil is the one waiting
 * loop: StepFor and RunToTop both go through it, RunToTop with a condition that also answers the
 * wizard. State is read from the live UI, so callers see what a user would see at that frame.
 */
#include "ScreenTest.hpp"
#include "foundation/SceneNames.hpp"

#include <chrono>
#include <thread>

#include "foundation/LoadScreenController.hpp"
#include "foundation/PhoneSettings.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/services/PhoneServices.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/ui/Graphic.hpp"
#include "screens/scenes/StartupScenes.hpp"

namespace screentest {

Phone::Phone(const std::filesystem::path& dataDir, const std::string& serverAddress, const std::string& apiKey,
             const std::filesystem::path& stateDir)
{
    auto& context = harness.context();
    platform::PhoneStorage::install(context, dataDir);
    platform::PhoneServices::install(context, stateDir);
    platform::Settings settings;
    // The REST base ends in a slash after the version, while storage takes the bare server
    // address.
    settings.restBaseUrl = serverAddress + "/v1/";
    settings.apiKey = apiKey;
    settings.storageBaseUrl = serverAddress;
    PhoneSettings::Install(context, settings);
    Screens::RegisterBootScene(harness.scenes());
    Screens::RegisterRegisterScene(harness.scenes());
    Screens::RegisterTopScene(harness.scenes());
}

platform::PreferencesStore& Phone::prefs()
{
    return platform::PhoneStorage::of(harness.context()).preferences();
}

std::string Phone::activeScene()
{
    return harness.scenes().activeScene().name();
}

bool Phone::Loading()
{
    // The overlay is looked up inside the harness, where the app's context applies. While no
    // overlay exists yet, the phone counts as not loading.
    return harness.run([] {
        auto* overlay = GenericUIParts::LoadScreenController::Instance();
        return overlay != nullptr && overlay->Showing();
    });
}

bool Phone::DialogOpen()
{
    return ui().isActive(SingleDialog);
}
std::string Phone::DialogTitle()
{
    return ui().text(std::string(SingleDialog) + "/Title");
}
std::string Phone::DialogMessage()
{
    return ui().text(std::string(SingleDialog) + "/Message");
}
bool Phone::PressDialog()
{
    // A frame is stepped even when the tap was refused; the return value tells the two apart.
    const bool pressed = ui().tap(std::string(SingleDialog) + "/Buttons/Ok");
    harness.step();
    return pressed;
}
std::string Phone::NoticeText()
{
    return ui().text("Notice/Notice/Pill/Message");
}

void Phone::Start()
{
    harness.loadScene(SceneNames::Boot);
}

bool Phone::StepUntil(const std::function<bool()>& condition, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so one that already holds returns true without
    // stepping a frame, even with a time of zero.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        harness.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void Phone::StepFor(double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The extra second keeps StepUntil's own limit from ending the wait before the deadline set
    // here.
    StepUntil([deadline] { return std::chrono::steady_clock::now() > deadline; }, seconds + 1);
}

bool Phone::AnswerWizardStep(const std::string& name)
{
    if (activeScene() != SceneNames::Register || Loading() || DialogOpen()) return false;
    auto driver = ui();
    if (driver.isActive("Wizard/Name")) {
        // A name already in the field is kept, so after going back or retrying the given name is
        // ignored.
        if (driver.text("Wizard/Name/Field").empty()) driver.type("Wizard/Name/Field", name);
        return driver.tap("Wizard/Name/Submit");
    }
    if (driver.isActive("Wizard/Gender")) {
        // One tap a frame, as a person taps: choose, then go on.
        if (!driver.widget<platform::Image>("Wizard/Gender/Male/Check").enabled())
            return driver.tap("Wizard/Gender/Male");
        return driver.tap("Wizard/Gender/Submit");
    }
    if (driver.isActive("Wizard/Avatar")) return driver.tap("Wizard/Avatar/Submit");
    if (driver.isActive("Wizard/Check/Ask")) return driver.tap("Wizard/Check/Ask/Submit");
    if (driver.isActive("Wizard/Check/Done")) return driver.tap("Wizard/Check/Done/GameStart");
    return false;
}

bool Phone::TitleSettled()
{
    // The title switches the overlay on when it opens and off once its login has ended.
    return activeScene() == SceneNames::Top && !Loading();
}

bool Phone::RunToTop(const std::string& name, double seconds)
{
    return StepUntil(
        [this, &name] {
            // The title is checked first so that no answer is tried once it is reached. An open
            // dialog stops AnswerWizardStep, so a failed sign-up ends here as false when the time
            // is up.
            if (activeScene() == SceneNames::Top) return true;
            AnswerWizardStep(name);
            return false;
        },
        seconds);
}

}  // namespace screentest
