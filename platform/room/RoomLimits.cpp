/*
 * Checks tables, calls, names and room options against the size constants, counting string bytes,
 * not characters; a value exactly at its limit still passes.
 */
#include "platform/room/RoomLimits.hpp"

namespace platform::room {

bool RoomLimits::tableFits(const PropertyTable& table)
{
    if (table.size() > kMaxTableEntries) return false;
    for (const auto& [key, value] : table) {
        if (key.empty() || key.size() > kMaxKeyBytes) return false;
        // Only string values have a length of their own to bound; the other value types pass.
        const auto* text = std::get_if<std::string>(&value);
        if (text != nullptr && text->size() > kMaxStringBytes) return false;
    }
    return true;
}

bool RoomLimits::argumentsFit(const RpcArguments& arguments)
{
    if (arguments.size() > kMaxRpcArguments) return false;
    for (const auto& argument : arguments) {
        const auto* text = std::get_if<std::string>(&argument);
        if (text != nullptr && text->size() > kMaxStringBytes) return false;
    }
    return true;
}

bool RoomLimits::nameFits(const std::string& name)
{
    // An empty name fits; createRoom() refuses an empty room name itself.
    return name.size() <= kMaxNameBytes;
}

bool RoomLimits::optionsFit(const RoomOptions& options)
{
    if (!tableFits(options.initialProperties) || options.lobbyVisibleKeys.size() > kMaxLobbyKeys) return false;
    for (const auto& key : options.lobbyVisibleKeys) {
        if (key.empty() || key.size() > kMaxKeyBytes) return false;
    }
    return true;
}

}  // namespace platform::room
