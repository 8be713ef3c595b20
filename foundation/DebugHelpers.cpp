/*
 * Implements the debugging components and a helper that reorders an image. The play switch lives
 * in a slot of the phone's context, so it is shared by all selectors there. The log display splits
 * its work: a listener stores the newest message under a mutex, and Show moves it to the text on
 * the phone's thread.
 */
#include "foundation/DebugHelpers.hpp"

#include <mutex>
#include <stdexcept>
#include <string>

#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/SceneObject.hpp"

namespace DebugInfo {

void CrashTrigger::onUpdate()
{
    if (!_isCrashing) return;
    if (_updatesBeforeException <= 0) {
        // Reset before the throw, which leaves the function. The next 60 updates count down to 0
        // and the one after them throws again.
        _updatesBeforeException = FramesBetween;
        throw std::runtime_error(Message);
    }
    --_updatesBeforeException;
}

namespace {

struct AutoControlSlot {
    bool value = false;
};

}  // namespace

bool DebugAutoPlaySelector::AutoControl()
{
    const auto* slot = platform::AppContext::current().slots().find<AutoControlSlot>();
    return slot != nullptr && slot->value;
}

void DebugAutoPlaySelector::OnClick()
{
    bool& value = context().slots().get<AutoControlSlot>().value;
    value = !value;
    if (_text) _text->setText(value ? "Now:\nAuto" : "Now:\nManual");
}

void WhenReleaseEraser::SetSceneData(const std::vector<platform::SceneObject*>& debugItems)
{
    _debugItems.clear();
    for (platform::SceneObject* item : debugItems) _debugItems.emplace_back(item);
}

void WhenReleaseEraser::onCreate()
{
    // Affects only objects handed to SetSceneData before creation.
    for (const auto& item : _debugItems)
        if (item) item->setActive(false);
}

// The newest message, written by the log's listener on whatever thread logs.
struct LogDisplay::Latest {
    std::mutex mutex;
    std::string text;  // guarded by mutex
    std::uint64_t written = 0;  // guarded by mutex
    std::uint64_t shown = 0;  // main thread only
};

void LogDisplay::onCreate()
{
    platform::SceneObject* parent = sceneObject().parent();
    context().scenes().keepAcrossLoads(parent != nullptr ? *parent : sceneObject());
    _latest = std::make_shared<Latest>();
    platform::AppContext* phone = &context();
    _listener = context().log().addListener([latest = _latest, phone, this](const platform::LogEntry& entry) {
        {
            // The lock must end before Show is called, because Show takes the same non-recursive
            // mutex.
            std::lock_guard lock(latest->mutex);
            latest->text = entry.text;
            ++latest->written;
        }
        // On the phone's own thread the text changes at once; from elsewhere in the next frame.
        if (platform::AppContext::tryCurrent() == phone) Show();
    });
}

void LogDisplay::onUpdate()
{
    Show();
}

void LogDisplay::onDestroy()
{
    // The listener captures this, so it must not stay registered after the component is gone.
    context().log().removeListener(_listener);
}

void LogDisplay::Show()
{
    std::string text;
    {
        std::lock_guard lock(_latest->mutex);
        // Compares counts, not texts. With written at 5 and shown at 3, only message 5 appears and
        // message 4 is skipped.
        if (_latest->written == _latest->shown) return;
        _latest->shown = _latest->written;
        text = _latest->text;
    }
    if (_message) _message->setText(std::move(text));
}

}  // namespace DebugInfo

namespace Animation {

void MoveCircleSupport::SetSiblingIndex(int index)
{
    if (!_moveCircle) return;
    // Negative indexes become 0 first, as a direct cast would turn -1 into a huge position.
    _moveCircle->sceneObject().setSiblingIndex(index < 0 ? 0 : static_cast<std::size_t>(index));
}

}  // namespace Animation
