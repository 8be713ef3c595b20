// ostrel: the game in a desktop window, or worked from standard input with --driver.
#include <unistd.h>

#include <cstdio>
#include <ext/stdio_filebuf.h>
#include <iostream>
#include <string>
#include <vector>

#include "app/AppPhone.hpp"
#include "app/Driver.hpp"
#include "app/WindowRunner.hpp"

int main(int argc, char** argv)
{
    using namespace app;
    AppOptions options;
    if (auto code = parseAppOptions(std::vector<std::string>(argv + 1, argv + argc), options)) return *code;
    AppPhone phone(options);
    const std::string scene = phone.startScene(options.scene);
    if (scene.empty()) {
        std::cerr << "ostrel: no scene \"" << options.scene << "\"\n";
        return 2;
    }
    if (options.driver) {
        // Only answers may reach stdout: they get its descriptor, and whatever else
        // prints to stdout (the engine's console lines) goes to stderr.
        std::fflush(stdout);
        const int answers = dup(STDOUT_FILENO);
        dup2(STDERR_FILENO, STDOUT_FILENO);
        __gnu_cxx::stdio_filebuf<char> buffer(answers, std::ios::out);
        std::ostream out(&buffer);
        return Driver(phone, std::cin, out).run(scene);
    }
    return runWindow(phone, scene.c_str());
}
