#pragma once
// The avatars a player can choose: each with a front and a side picture, a
// client id (from 0) and a category; the order table lists them in display
// order.
#include <vector>

#include "platform/ui/Graphic.hpp"

namespace Avatar {

namespace DataType {
enum class Category { Male = 0, Female = 1, Other = 2 };
}  // namespace DataType
using DataType::Category;

class AvatarDatum {
public:
    AvatarDatum(platform::Sprite frontVisual, platform::Sprite sideVisual, int id, DataType::Category category)
        : _frontVisual(std::move(frontVisual)), _sideVisual(std::move(sideVisual)), _id(id), _category(category)
    {}

    const platform::Sprite& FrontVisual() const { return _frontVisual; }
    const platform::Sprite& SideVisual() const { return _sideVisual; }
    int Id() const { return _id; }
    DataType::Category Category() const { return _category; }

    friend bool operator==(const AvatarDatum&, const AvatarDatum&) = default;

private:
    platform::Sprite _frontVisual;
    platform::Sprite _sideVisual;
    int _id;
    DataType::Category _category;
};

class AvatarOrderTable {
public:
    AvatarOrderTable() = default;
    explicit AvatarOrderTable(std::vector<AvatarDatum> data) : _data(std::move(data)) {}
    // The game's twelve avatars, ids 0 to 11: four Male, four Female, four Other,
    // pictures "avatar_00" and "avatar_00_side" to "avatar_11" and "avatar_11_side".
    static const AvatarOrderTable& Shared();

    const std::vector<AvatarDatum>& Data() const { return _data; }
    // The first datum with the id, in table order; null when none has it.
    const AvatarDatum* FindById(int id) const;

private:
    std::vector<AvatarDatum> _data;
};

class AvatarIdHelper {
public:
    // The server counts avatars from 1, the client from 0.
    static int ToAvatarIdInServer(int clientId) { return clientId + 1; }
};

}  // namespace Avatar
