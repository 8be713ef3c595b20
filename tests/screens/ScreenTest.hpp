#pragma once
// A phone running the start-up scenes against the real local server: storage in a
// folder of the test's, services and settings. Frames are stepped with short real
// pauses so replies from the server's thread arrive. The dialogs, notice and overlay
// are the real shared parts, read and pressed through the driver.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/runtime/AppHarness.hpp"
#include "platform/storage/PreferencesStore.hpp"
#include "platform/ui/UiDriver.hpp"

namespace screentest {

inline constexpr const char* SingleDialog = "Dialogs/SingleDialog";

class Phone {
public:
    Phone(const std::filesystem::path& dataDir, const std::string& serverAddress, const std::string& apiKey,
          const std::filesystem::path& stateDir = {});

    platform::AppHarness harness;
    platform::UiDriver ui() { return platform::UiDriver(harness.context()); }
    platform::PreferencesStore& prefs();
    std::string activeScene();

    bool Loading();
    bool DialogOpen();
    std::string DialogTitle();
    std::string DialogMessage();
    // Presses the single dialog's button.
    bool PressDialog();
    std::string NoticeText();

    // Loads the boot scene, as the app does at start.
    void Start();
    // Steps until condition holds or the time is up (false).
    bool StepUntil(const std::function<bool()>& condition, double seconds = 10);
    void StepFor(double seconds);

    // Answers whichever wizard step is showing (the name if the field is empty, male,
    // the preselected avatar, confirm, start); false when none is showing.
    bool AnswerWizardStep(const std::string& name);
    // From the boot scene to the title, answering the wizard when it comes.
    bool RunToTop(const std::string& name, double seconds = 20);
    // The title's login has ended (its overlay is off again).
    bool TitleSettled();
};

}  // namespace screentest
