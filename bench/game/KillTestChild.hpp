#pragma once
// The child of the kill test: one phone (a headless harness) that plays the
// script from a given game on, saving and uploading as the game does, and
// reports on stdout, unbuffered, so a line written is a line the parent reads
// even when the child is killed right after:
//   ACCOUNT <uuid>, READY, PHASE <save|upload|resend>, ACK <i> (game i's
//   result is stored for good: progress saved, or entered in the unsent
//   buffer before its upload), SENT <i> <ok|buffered>, FLUSHED <left>, DONE.

#include <filesystem>
#include <string>

namespace killtest {

struct ChildOptions {
    std::filesystem::path dataDir;
    std::string restBaseUrl;
    std::string apiKey;
    unsigned seed = 1;
    int games = 0;
    int start = 0;
    bool flush = false;  // at the end, re-send until the buffer is empty
};

int RunChild(const ChildOptions& options);

}  // namespace killtest
