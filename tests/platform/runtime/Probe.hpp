/*
 * Probes sharing one journal write "name:event" entries, so a single comparison shows the order
 * across objects. Updates go to counters instead, which keeps frame-by-frame noise out of those
 * comparisons.
 */
#pragma once
// A component that records its lifecycle callbacks into a shared journal.
#include <string>
#include <vector>

#include "platform/runtime/Component.hpp"

namespace platform::testing {

using Journal = std::vector<std::string>;

class Probe : public Component {
public:
    // The journal is held by pointer and written to as late as onDestroy, so it must outlive the
    // probe.
    Probe(Journal& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}

    const std::string& label() const { return name_; }
    int updates = 0;
    int lateUpdates = 0;

protected:
    void onCreate() override { note("create"); }
    void onStart() override { note("start"); }
    void onUpdate() override
    {
        ++updates;
        // Off by default; the counter grows either way.
        if (logUpdates) note("update");
    }
    void onLateUpdate() override { ++lateUpdates; }
    void onPause(bool paused) override { note(paused ? "pause" : "resume"); }
    void onDestroy() override { note("destroy"); }
    void onQuit() override { note("quit"); }

public:
    bool logUpdates = false;

private:
    void note(const char* what) { journal_->push_back(name_ + ":" + what); }
    Journal* journal_;
    std::string name_;
};

}  // namespace platform::testing
