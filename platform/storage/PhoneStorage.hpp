#pragma once
// One phone's storage: its private data folder, the read-only resources and
// the preferences store kept in that folder. It lives in the phone's slots,
// is installed once with the folder to use (the settings' data folder, or a
// temporary one in tests), and saves the preferences on an orderly quit.
// The credential keys are protected from construction on, so no write of a
// token or a recovery password through this store ever lands in the clear.

#include "platform/runtime/FrameHooks.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/PreferencesStore.hpp"
#include "platform/storage/Resources.hpp"

#include <filesystem>

namespace platform {

class AppContext;

class PhoneStorage {
public:
    // Preference keys that hold credentials.
    static constexpr const char* kTokenKey = "token";
    static constexpr const char* kRecoverPassKey = "recoverPass";

    PhoneStorage(AppContext& context, std::filesystem::path dataDir, std::filesystem::path resourceRoot);
    PhoneStorage(const PhoneStorage&) = delete;
    PhoneStorage& operator=(const PhoneStorage&) = delete;

    // Replaces any storage the phone had.
    static PhoneStorage& install(AppContext& context, std::filesystem::path dataDir,
                                 std::filesystem::path resourceRoot = Resources::defaultRoot());
    // Throws std::logic_error when none was installed: nothing writes to a folder nobody chose.
    static PhoneStorage& of(AppContext& context);
    static PhoneStorage& current();

    DataFolder& dataFolder() { return _data; }
    const Resources& resources() const { return _resources; }
    PreferencesStore& preferences() { return _preferences; }

private:
    DataFolder _data;
    Resources _resources;
    PreferencesStore _preferences;
    HookHandle _saveOnQuit;
};

}  // namespace platform
