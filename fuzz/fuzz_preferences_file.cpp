// The preferences file of a phone's data folder: read, its credentials kept
// protected, written back and read again.
#include "fuzz/FuzzFolder.hpp"
#include "platform/storage/PreferencesStore.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path& dir = fuzz::FuzzFolder::path();
    // Has to come before the store is constructed, so that the store finds this input and not the
    // file saved by the previous run.
    fuzz::FuzzFolder::write(dir / platform::PreferencesStore::kFileName,
                            std::string_view(reinterpret_cast<const char*>(data), size));
    platform::PreferencesStore store(dir, nullptr);
    // Both stores must be given the same key list, before any lookup, or the two sets of values
    // would not be comparable.
    store.protectKeys({"token", "recoverPass"});
    const auto token = store.findString("token");
    const auto uuid = store.findString("uuid");
    // The same fallback of -1 is used in both reads, so a level that is absent both times compares
    // equal.
    const int level = store.getInt("level", -1);
    if (!store.save()) std::abort();

    // A fresh store can know the values only from the saved file, which is what makes the
    // comparison below a test of save.
    platform::PreferencesStore again(dir, nullptr);
    again.protectKeys({"token", "recoverPass"});
    if (again.findString("token") != token || again.findString("uuid") != uuid || again.getInt("level", -1) != level)
        std::abort();
    return 0;
}
