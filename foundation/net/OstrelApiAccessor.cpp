/*
 * Keeps the client's holder in a slot of the current app context instead of a global variable, so
 * the holder found depends on which context is current. Creation writes the slot and lookup only
 * reads it.
 */
#include "foundation/net/OstrelApiAccessor.hpp"

#include <stdexcept>

#include "platform/runtime/AppContext.hpp"

namespace Network::Api {

namespace {

struct AccessorSlot {
    std::shared_ptr<OstrelApiAccessor> holder;
};

}  // namespace

OstrelApiAccessor::OstrelApiAccessor(std::shared_ptr<IOstrelApiAccess> api) : _api(std::move(api))
{
    // Refusing null here is what lets the interface getters hand out _api unchecked.
    if (!_api) throw std::invalid_argument("OstrelApiAccessor: no client");
}

std::shared_ptr<OstrelApiAccessor> OstrelApiAccessor::Accessor()
{
    const auto* slot = platform::AppContext::current().slots().find<AccessorSlot>();
    return slot != nullptr ? slot->holder : nullptr;
}

void OstrelApiAccessor::Create(std::shared_ptr<IOstrelApiAccess> api)
{
    // A null api throws before the assignment, so the previous holder stays.
    platform::AppContext::current().slots().get<AccessorSlot>().holder =
        std::make_shared<OstrelApiAccessor>(std::move(api));
}

void OstrelApiAccessor::CreateWhenInstanceIsNull(const std::function<std::shared_ptr<IOstrelApiAccess>()>& factory)
{
    auto& slot = platform::AppContext::current().slots().get<AccessorSlot>();
    // Returns before factory is called, so no spare client is built.
    if (slot.holder) return;
    slot.holder = std::make_shared<OstrelApiAccessor>(factory());
}

}  // namespace Network::Api
