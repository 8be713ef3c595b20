/*
 * Builds the shared avatar table on first use and looks avatars up by id with a linear search.
 */
#include "foundation/AvatarData.hpp"

#include <cstdio>

namespace Avatar {

const AvatarOrderTable& AvatarOrderTable::Shared()
{
    static const AvatarOrderTable table = [] {
        constexpr int Count = 12;
        std::vector<AvatarDatum> data;
        for (int id = 0; id < Count; ++id) {
            char name[16];
            std::snprintf(name, sizeof name, "avatar_%02d", id);
            // Integer division makes blocks of four: ids 0 to 3 give 0, 7 gives 1 and 11 gives 2.
            const auto category = static_cast<DataType::Category>(id / 4);
            data.emplace_back(platform::Sprite(name), platform::Sprite(std::string(name) + "_side"), id, category);
        }
        return AvatarOrderTable(std::move(data));
    }();
    return table;
}

// The pointer refers into this table and must not outlive it.
const AvatarDatum* AvatarOrderTable::FindById(int id) const
{
    for (const AvatarDatum& datum : _data)
        if (datum.Id() == id) return &datum;
    return nullptr;
}

}  // namespace Avatar
