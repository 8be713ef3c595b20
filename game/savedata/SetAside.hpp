#pragma once
// Moving a damaged save file out of the way: "<name>" becomes "<name>.bad"
// (replacing an older one) and the log says why, so the game can rebuild the
// file while the damaged copy stays for a look.

#include <string>

namespace SaveData {

// name is a file of the current phone's data folder; false when it could not be moved.
bool SetAside(const std::string& name, const std::string& reason);

}  // namespace SaveData
