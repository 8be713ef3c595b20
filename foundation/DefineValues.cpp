#include "foundation/DefineValues.hpp"

#include "platform/runtime/AppContext.hpp"
#include "platform/settings/Settings.hpp"

std::string DefineValues::AppUrl() {
  if (const auto* settings = platform::AppContext::current().slots().find<platform::Settings>())
    return settings->storeUrl;
  return platform::Settings{}.storeUrl;
}

const std::string& DefineValues::MergedPath() {
  // Immutable once built, so one copy serves every phone.
  static const std::string merged = std::string(SplitChar) + JyosekiDirectoryPath;
  return merged;
}
