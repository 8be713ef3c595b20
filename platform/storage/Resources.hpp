#pragma once
// Read-only resources shipped with the game, addressed by name without the
// extension ("JyosekiCSV/jyoseki_pattern", "stone_black"), singly or a whole
// folder. The root is, first found: the OSTREL_RESOURCE_DIR variable (a
// program may also pass its own root to the constructor); share/ostrel of the prefix the
// program runs from (<prefix>/bin/program); the source tree's resources/ it was
// built from; the configured install folder. Names with ".." parts are refused.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Resources {
public:
    struct Item {
        std::string name;  // file name without its extension
        std::string bytes;
    };

    explicit Resources(std::filesystem::path root);
    // The root chosen as described above.
    static std::filesystem::path defaultRoot();
    // The same choice for a given override (empty: none) and executable path.
    static std::filesystem::path chooseRoot(std::string_view override, const std::filesystem::path& executable);

    const std::filesystem::path& root() const { return _root; }

    // The resource of that name; a name may also carry its extension. When
    // several files share the name, the first in name order is taken.
    std::optional<std::string> load(std::string_view name) const;
    bool exists(std::string_view name) const;
    // The files directly in a folder, in name order.
    std::vector<Item> loadAll(std::string_view folder) const;

private:
    std::optional<std::filesystem::path> find(std::string_view name) const;

    std::filesystem::path _root;
};

}  // namespace platform
