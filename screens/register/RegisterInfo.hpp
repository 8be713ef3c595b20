#pragma once
// The wizard's answers so far; a value, copied when passed.
#include <string>

#include "foundation/Gender.hpp"

namespace Register::DataType {

struct RegisterInfo {
    RegisterInfo() = default;
    RegisterInfo(std::string name, Gender gender, int avatarId)
        : Name(std::move(name)), Gender(gender), AvatarId(avatarId)
    {}

    std::string Name;
    ::Gender Gender = ::Gender::Male;
    int AvatarId = -1;  // client avatar id; -1 = none chosen
};

}  // namespace Register::DataType
