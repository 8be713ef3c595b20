// The re-send pass over a long unsent-result buffer whose match files have gone (what a
// phone meets after its files were lost or cleaned): the pass's wall time from start to
// end and its longest frame, for a few buffer lengths, three runs each. No server is
// needed: such entries never reach the network. Prints min/median/max per length.
//   ostrel-bench-resend [length...]   (default 1000 5000 20000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/savedata/StillSendData.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using SaveData::StillSendHolder::StillSendData;
using Clock = std::chrono::steady_clock;

struct Run {
    double passSeconds = 0.0;
    double longestFrameMs = 0.0;
    std::size_t left = 0;
};

Run runPass(std::size_t length)
{
    testsupport::TempFolder data("bench-resend");
    platform::AppHarness phone;
    platform::PhoneStorage::install(phone.context(), data.path());
    phone.run([length] {
        StillSendRecords buffer;
        for (std::size_t i = 0; i < length; ++i)
            buffer.logData.emplace_back("BotUuid", "Gone_" + std::to_string(i) + ".json");
        StillSendData::WriteBuffer(buffer);
    });
    Run run;
    const auto begin = Clock::now();
    auto frameStart = Clock::now();
    auto task = phone.run([] { return StillSendData::SendBufferLogs({}); });
    for (;;) {
        const double frameMs = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
        run.longestFrameMs = std::max(run.longestFrameMs, frameMs);
        if (task.isCompleted()) break;
        frameStart = Clock::now();
        phone.step();
    }
    run.passSeconds = std::chrono::duration<double>(Clock::now() - begin).count();
    run.left = phone.run([] { return StillSendData::ReadBuffer().logData.size(); });
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::size_t> lengths;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        const unsigned long value = std::strtoul(argv[i], &end, 10);
        if (end == argv[i] || *end != '\0' || value == 0) {
            std::fprintf(stderr, "usage: ostrel-bench-resend [length...]\n");
            return 2;
        }
        lengths.push_back(value);
    }
    if (lengths.empty()) lengths = {1000, 5000, 20000};
    int status = 0;
    for (std::size_t length : lengths) {
        std::vector<double> seconds, frames;
        for (int repeat = 0; repeat < 3; ++repeat) {
            const Run run = runPass(length);
            if (run.left != 0) status = 1;
            seconds.push_back(run.passSeconds);
            frames.push_back(run.longestFrameMs);
        }
        std::sort(seconds.begin(), seconds.end());
        std::sort(frames.begin(), frames.end());
        std::printf("%6zu entries: pass %.3f / %.3f / %.3f s, longest frame %.1f / %.1f / %.1f ms (min/median/max)\n",
                    length, seconds[0], seconds[1], seconds[2], frames[0], frames[1], frames[2]);
    }
    if (status != 0) std::printf("entries were left in the buffer\n");
    return status;
}
