/*
 * Stores callbacks per phase in a core that FrameHooks owns and handles reach only through weak
 * pointers. add() gives out a handle whose reset or destruction removes the hook; run() works on a
 * copy of the list, so hooks can change it while it runs.
 */
#include "platform/runtime/FrameHooks.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace platform {

namespace {
// Relies on Quit being the last enumerator: its value 7 gives 8 lists.
constexpr std::size_t kPhases = static_cast<std::size_t>(FramePhase::Quit) + 1;
}

struct HookHandle::Core {
    struct Hook {
        std::uint64_t id;
        std::function<void()> fn;
        // Tells a run in progress to skip this hook, since its snapshot still holds an entry
        // already erased from the list.
        bool removed = false;
    };
    std::array<std::vector<std::shared_ptr<Hook>>, kPhases> phases;
    // Ids start at 1 and are not reused, leaving 0 for an empty handle.
    std::uint64_t nextId = 1;

    std::shared_ptr<Hook>* lookup(std::uint64_t id)
    {
        for (auto& hooks : phases)
            for (auto& h : hooks)
                if (h->id == id) return &h;
        return nullptr;
    }
    void remove(std::uint64_t id)
    {
        for (auto& hooks : phases) {
            auto it = std::find_if(hooks.begin(), hooks.end(), [id](const auto& h) { return h->id == id; });
            if (it != hooks.end()) {
                (*it)->removed = true;
                hooks.erase(it);
                return;
            }
        }
    }
};

HookHandle::HookHandle(HookHandle&& other) noexcept : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}

HookHandle& HookHandle::operator=(HookHandle&& other) noexcept
{
    if (this != &other) {
        // Drops the hook held so far before taking over the other's; without this it would stay
        // registered with no handle to remove it.
        reset();
        core_ = std::move(other.core_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

HookHandle::~HookHandle()
{
    reset();
}

void HookHandle::reset()
{
    // If the FrameHooks is gone the lock fails and only the handle's own fields are cleared.
    if (auto core = core_.lock()) core->remove(id_);
    core_.reset();
    id_ = 0;
}

bool HookHandle::active() const
{
    auto core = core_.lock();
    return core && core->lookup(id_) != nullptr;
}

FrameHooks::FrameHooks() : core_(std::make_shared<HookHandle::Core>()) {}
FrameHooks::~FrameHooks()
{
    clear();
}

HookHandle FrameHooks::add(FramePhase phase, std::function<void()> hook)
{
    const auto id = core_->nextId++;
    auto entry = std::make_shared<HookHandle::Core::Hook>();
    entry->id = id;
    entry->fn = std::move(hook);
    core_->phases[static_cast<std::size_t>(phase)].push_back(std::move(entry));
    return HookHandle(core_, id);
}

void FrameHooks::run(FramePhase phase, const std::function<void(std::exception_ptr)>& onError)
{
    const auto& hooks = core_->phases[static_cast<std::size_t>(phase)];
    if (hooks.empty()) return;
    // A hook may add or remove hooks: run a snapshot, skipping the removed.
    const auto snapshot = hooks;
    for (const auto& hook : snapshot) {
        // If hook A resets B's handle during this pass, B is skipped even though the snapshot
        // still contains it.
        if (hook->removed) continue;
        try {
            // The snapshot's shared_ptr keeps the function alive even if the hook resets its own
            // handle while running.
            hook->fn();
        } catch (...) {
            if (onError) onError(std::current_exception());
        }
    }
}

void FrameHooks::clear()
{
    for (auto& hooks : core_->phases) {
        for (auto& h : hooks) h->removed = true;
        // The list is emptied before the hooks are destroyed, so a handle released by a hook's
        // destructor finds nothing left to remove here.
        auto doomed = std::move(hooks);
        hooks.clear();
    }
}

}  // namespace platform
