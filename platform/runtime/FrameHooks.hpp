#pragma once
// Points of a phone's frame where other platform parts plug in (room deliveries,
// every-frame streams, tweens, saving on quit) without the frame loop knowing them.
// Hooks of one phase run in registration order. A hook is removed when its handle
// is destroyed; handles may outlive the phone.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Order within a frame: BeginFrame (after time advanced and posted work ran),
// component starts and updates, Update awaits, Update hooks, Animate (tweens), late
// updates, LateUpdate awaits, LateUpdate hooks, scene operations, EndOfFrame.
// Pause/Resume/Quit are app events, not frame phases.
enum class FramePhase { BeginFrame, Update, Animate, LateUpdate, EndOfFrame, Pause, Resume, Quit };

class FrameHooks;

class HookHandle {
public:
    HookHandle() = default;
    HookHandle(HookHandle&& other) noexcept;
    HookHandle& operator=(HookHandle&& other) noexcept;
    HookHandle(const HookHandle&) = delete;
    HookHandle& operator=(const HookHandle&) = delete;
    ~HookHandle();
    void reset();
    bool active() const;

private:
    friend class FrameHooks;
    struct Core;
    HookHandle(std::weak_ptr<Core> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
    std::weak_ptr<Core> core_;
    std::uint64_t id_ = 0;
};

class FrameHooks {
public:
    FrameHooks();
    FrameHooks(const FrameHooks&) = delete;
    FrameHooks& operator=(const FrameHooks&) = delete;
    ~FrameHooks();

    [[nodiscard]] HookHandle add(FramePhase phase, std::function<void()> hook);

    // Runs the hooks of a phase; an exception from one goes to onError and the rest
    // still run. Hooks added meanwhile run next time.
    void run(FramePhase phase, const std::function<void(std::exception_ptr)>& onError);

    void clear();

private:
    std::shared_ptr<HookHandle::Core> core_;
};

}  // namespace platform
