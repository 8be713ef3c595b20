/*
 * Keeps one current executer per phone in a slot that onCreate fills and Instance reads.
 */
#include "foundation/CoroutineExecuter.hpp"

#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/Ref.hpp"

namespace Utility {

namespace {

struct Slot {
    platform::Ref<CoroutineExecuter> instance;
};

}  // namespace

CoroutineExecuter* CoroutineExecuter::Instance()
{
    const auto* slot = platform::AppContext::current().slots().find<Slot>();
    return slot != nullptr ? slot->instance.get() : nullptr;
}

void CoroutineExecuter::onCreate()
{
    Slot& slot = context().slots().get<Slot>();
    // The check against this keeps a component already in the slot from destroying itself.
    if (CoroutineExecuter* old = slot.instance.get(); old != nullptr && old != this) old->destroy();
    slot.instance = platform::Ref<CoroutineExecuter>(*this);
}

}  // namespace Utility
