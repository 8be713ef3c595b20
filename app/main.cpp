// ostrel: the game in a desktop window, or worked from standard input with --driver.
#include <iostream>
#include <string>
#include <vector>

#include "app/AppPhone.hpp"
#include "app/Driver.hpp"
#include "app/WindowRunner.hpp"
#include "engine/LogSink.hpp"
#include "platform/runtime/TerminationSignals.hpp"

int main(int argc, char** argv)
{
    using namespace app;
    AppOptions options;
    if (auto code = parseAppOptions(std::vector<std::string>(argv + 1, argv + argc), options)) return *code;
    // Before the phone starts its threads.
    platform::TerminationSignals::install();
    // Only the driver's answers may reach stdout: the engine's console lines go to stderr.
    if (options.driver) Control::AIModule::LogSink::setDefaultConsole(&std::cerr);
    AppPhone phone(options);
    const std::string scene = phone.startScene(options.scene);
    if (scene.empty()) {
        std::cerr << "ostrel: no scene \"" << options.scene << "\"\n";
        return 2;
    }
    if (options.driver) {
        return Driver(phone, std::cin, std::cout).run(scene);
    }
    return runWindow(phone, scene.c_str());
}
