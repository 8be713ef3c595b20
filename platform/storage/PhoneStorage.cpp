/*
 * Ties a data folder, the resources and the preferences to one phone context. install has to run
 * before of or current, which throw otherwise.
 */
#include "platform/storage/PhoneStorage.hpp"

#include "platform/runtime/AppContext.hpp"

#include <stdexcept>

namespace platform {

// dataDir is copied into the first member and moved only into the third; members initialise in
// declaration order, so that order matters. The quit callback captures this.
PhoneStorage::PhoneStorage(AppContext& context, std::filesystem::path dataDir, std::filesystem::path resourceRoot)
    : _data(dataDir),
      _resources(std::move(resourceRoot)),
      _preferences(std::move(dataDir), &context.log()),
      _saveOnQuit(context.hooks().add(FramePhase::Quit, [this] { _preferences.save(); }))
{
    // The store has already loaded its file, so plain credentials found there are sealed in memory
    // now.
    _preferences.protectKeys({kTokenKey, kRecoverPassKey});
}

PhoneStorage& PhoneStorage::install(AppContext& context, std::filesystem::path dataDir,
                                    std::filesystem::path resourceRoot)
{
    return context.slots().emplace<PhoneStorage>(context, std::move(dataDir), std::move(resourceRoot));
}

PhoneStorage& PhoneStorage::of(AppContext& context)
{
    if (auto* storage = context.slots().find<PhoneStorage>()) return *storage;
    throw std::logic_error("PhoneStorage: no storage installed for phone \"" + context.name() + "\"");
}

PhoneStorage& PhoneStorage::current()
{
    return of(AppContext::current());
}

}  // namespace platform
