// The settings file ("key = value" lines in the config folder), read with an
// environment that names only that folder.
#include "fuzz/FuzzFolder.hpp"
#include "platform/settings/SettingsLoader.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path& dir = fuzz::FuzzFolder::path();
    fuzz::FuzzFolder::write(dir / platform::SettingsLoader::kConfigFileName,
                            std::string_view(reinterpret_cast<const char*>(data), size));
    platform::SettingsSources sources;
    sources.environment = [&dir](const std::string& name) -> std::optional<std::string> {
        if (name == "OSTREL_CONFIG_DIR" || name == "HOME") return dir.string();
        return std::nullopt;
    };
    (void)platform::SettingsLoader::load(sources);
    return 0;
}
