/*
 * Creates the single instance on first use and keeps it in the context's slots; later calls return
 * it without configuring the client again.
 */
#include "screens/boot/BackendDefines.hpp"

#include "foundation/PhoneSettings.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/services/PhoneServices.hpp"

namespace PreBoot {

BackendDefines& BackendDefines::Instance()
{
    auto& context = platform::AppContext::current();
    if (auto* existing = context.slots().find<BackendDefines>()) return *existing;
    auto& created = context.slots().emplace<BackendDefines>();
    created.TitleId(PhoneSettings::Of(context).backendTitleId);
    // Must follow the setter above, as the id is read back from the instance.
    platform::PhoneServices::of(context).backend().configure(created.TitleId());
    return created;
}

}  // namespace PreBoot
