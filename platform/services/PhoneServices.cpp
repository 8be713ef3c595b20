#include "platform/services/PhoneServices.hpp"

#include "platform/runtime/AppContext.hpp"

namespace platform {

// An empty stateDir has to stay an empty path: joined with the file name it would become a
// relative path, and events would land in the working directory.
PhoneServices::PhoneServices(AppContext& context, std::filesystem::path stateDir)
    : _analytics(stateDir.empty() ? std::filesystem::path() : stateDir / StandInAnalytics::kFileName),
      _ads(context.dispatcherHandle()),
      _review(context.dispatcherHandle()),
      _backend(context.dispatcherHandle()),
      _vibrator(context.log())
{}

PhoneServices& PhoneServices::install(AppContext& context, std::filesystem::path stateDir)
{
    return context.slots().emplace<PhoneServices>(context, std::move(stateDir));
}

PhoneServices& PhoneServices::of(AppContext& context)
{
    if (auto* services = context.slots().find<PhoneServices>()) return *services;
    return install(context, {});
}

PhoneServices& PhoneServices::current()
{
    return of(AppContext::current());
}

}  // namespace platform
