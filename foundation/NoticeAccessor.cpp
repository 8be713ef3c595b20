/*
 * Gives static access to the one registered notice, so callers need no scene reference. PopUp
 * looks the instance up on each call and passes the message on.
 */
#include "foundation/NoticeAccessor.hpp"

#include "platform/runtime/AppContext.hpp"

namespace GenericUIParts {

namespace {

struct Slot {
    platform::Ref<NoticeAccessor> instance;
};

}  // namespace

NoticeAccessor* NoticeAccessor::instance()
{
    const auto* slot = platform::AppContext::current().slots().find<Slot>();
    return slot != nullptr ? slot->instance.get() : nullptr;
}

void NoticeAccessor::PopUp(const std::string& message)
{
    NoticeAccessor* accessor = instance();
    if (accessor == nullptr) return;
    // The accessor outlives scene loads but its notice handle may be empty, hence a second check.
    if (Notice* notice = accessor->_notice.get()) notice->PopUp(message);
}

void NoticeAccessor::onCreate()
{
    Slot& slot = context().slots().get<Slot>();
    if (slot.instance.alive()) {
        sceneObject().destroy();
        // Without this return the copy would take over the slot.
        return;
    }
    slot.instance = platform::Ref<NoticeAccessor>(*this);
    context().scenes().keepAcrossLoads(sceneObject());
}

}  // namespace GenericUIParts
