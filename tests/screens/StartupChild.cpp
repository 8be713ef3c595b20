// One start of the app, headless, as the kill test runs it in a child process:
// boot, the wizard when it comes, the title. Arguments: data folder, state folder,
// server address; the api key comes in OSTREL_REST_API_KEY. Exit 0 once the title's
// login has succeeded, 1 otherwise.
#include <cstdlib>
#include <iostream>

#include "ScreenTest.hpp"

int main(int argc, char** argv)
{
    if (argc != 4 || std::getenv("OSTREL_REST_API_KEY") == nullptr) {
        std::cerr << "usage: OSTREL_REST_API_KEY=... screens_startup_child DATA_DIR STATE_DIR SERVER_ADDRESS\n";
        return 2;
    }
    screentest::Phone phone(argv[1], argv[3], std::getenv("OSTREL_REST_API_KEY"), argv[2]);
    phone.Start();
    const bool reached = phone.RunToTop("kid", 30) && phone.StepUntil([&] { return phone.TitleSettled(); }, 30);
    const bool ok = reached && phone.NoticeText().empty();
    std::cout << (ok ? "title" : "failed") << std::endl;
    return ok ? 0 : 1;
}
