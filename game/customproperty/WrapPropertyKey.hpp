#pragma once
// One property of a room or player table: its name, and the value a reader
// gets when the table has no entry of that name. Booleans, 32-bit integers,
// floats and the enumerations (as 32-bit integers) are what we store.

#include "platform/room/RoomTypes.hpp"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace CustomProperty {

// A stored value of another type than the key's; we never store one.
class InvalidCastError : public std::runtime_error {
public:
    explicit InvalidCastError(const std::string& key)
        : std::runtime_error("the property \"" + key + "\" holds a value of another type")
    {}
};

template <typename T>
class WrapPropertyKey {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_enum_v<T>);

public:
    WrapPropertyKey(std::string hashKey, T failedReturnValue)
        : _hashKey(std::move(hashKey)), _failedReturnValue(failedReturnValue)
    {}

    const std::string& hashKey() const { return _hashKey; }
    T failedReturnValue() const { return _failedReturnValue; }

    T GetProperty(const platform::room::PropertyTable& table) const
    {
        const auto found = table.find(_hashKey);
        if (found == table.end()) return _failedReturnValue;
        const auto& value = found->second;
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, float>) {
            if (const auto* stored = std::get_if<T>(&value)) return *stored;
        } else {
            // Enumerations travel as their 32-bit number, and read back from it.
            if (const auto* stored = std::get_if<std::int32_t>(&value)) return static_cast<T>(*stored);
        }
        throw InvalidCastError(_hashKey);
    }

    void SetProperty(platform::room::PropertyTable& table, T value) const
    {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, float>) table[_hashKey] = value;
        else table[_hashKey] = static_cast<std::int32_t>(value);
    }

private:
    std::string _hashKey;
    T _failedReturnValue;
};

}  // namespace CustomProperty
