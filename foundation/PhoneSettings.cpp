/*
 * Keeps settings per phone in its slots and reads them back with a shared fallback.
 */
#include "foundation/PhoneSettings.hpp"

#include "platform/runtime/AppContext.hpp"

platform::Settings& PhoneSettings::Install(platform::AppContext& context, platform::Settings settings)
{
    return context.slots().emplace<platform::Settings>(std::move(settings));
}

const platform::Settings& PhoneSettings::Of(platform::AppContext& context)
{
    // Immutable defaults, shared by every phone that has none of its own.
    static const platform::Settings defaults;
    // A lookup that finds nothing installs nothing, so settings installed later are picked up by
    // the next call.
    const auto* settings = context.slots().find<platform::Settings>();
    return settings != nullptr ? *settings : defaults;
}

const platform::Settings& PhoneSettings::Current()
{
    return Of(platform::AppContext::current());
}
