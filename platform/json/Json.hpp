#pragma once
// JSON conventions for records, over nlohmann/json.
//
// A record maps field name = key. Reading keeps a field's default when its key
// is missing, null or of the wrong type (a list reads only when every element
// does), so outside text can never half-fill a field or throw from a field
// read; unknown keys are ignored. A record opts in with free functions found
// by argument-dependent lookup:
//     void readJson(const Json& in, MyRecord& out);     // uses readField
//     void writeJson(OrderedJson& out, const MyRecord&); // uses writeField
// Use OrderedJson where a stored file or a body must keep field order.
//
// Parsing outside text never throws (tryParse); parse() raises
// JsonFormatError for the places where a malformed text is an error.
// Writing replaces invalid UTF-8 instead of throwing, and writes a float by
// its shortest form (1523.5, 0.1), as a float-based writer would.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform::json {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

class JsonFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Malformed or empty text gives no value.
std::optional<Json> tryParse(std::string_view text);
std::optional<OrderedJson> tryParseOrdered(std::string_view text);
// Malformed or empty text raises JsonFormatError.
Json parse(std::string_view text);
OrderedJson parseOrdered(std::string_view text);

std::string writeCompact(const Json& value);
std::string writeCompact(const OrderedJson& value);
// Indented by four spaces.
std::string writePretty(const Json& value);
std::string writePretty(const OrderedJson& value);

// A float stored so that it writes as its shortest decimal form.
double floatValue(float value);

// Present means: the object has the key with a non-null value.
template <class J>
bool has(const J& object, std::string_view key)
{
    if (!object.is_object()) return false;
    const auto it = object.find(key);
    return it != object.end() && !it->is_null();
}

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Reads one value into out when its type fits; otherwise leaves out as it was.
template <class J, class T>
bool readValue(const J& value, T& out)
{
    if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return false;
        out = value.template get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return false;
        out = value.template get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (value.is_number_unsigned()) {
            const auto v = value.template get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(v);
            return true;
        }
        if (value.is_number_integer()) {
            const auto v = value.template get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max()) return false;
            } else {
                if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
            }
            out = static_cast<T>(v);
            return true;
        }
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return false;
        const double v = value.template get<double>();
        // Narrowing a finite double beyond the float range is undefined: such a value reads as missing.
        if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type inner{};
        if (value.is_null() || !readValue(value, inner)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) return false;
        T items;
        items.reserve(value.size());
        for (const auto& element : value) {
            typename T::value_type item{};
            if (!readValue(element, item)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else {
        if (!value.is_object()) return false;
        T record{};
        readJson(value, record);
        out = std::move(record);
        return true;
    }
}

// Reads object[key] into field when present and of the right type.
template <class J, class T>
bool readField(const J& object, std::string_view key, T& field)
{
    if (!object.is_object()) return false;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return false;
    return readValue(*it, field);
}

template <class J, class T>
J toJson(const T& value)
{
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool> || std::is_integral_v<T> ||
                  std::is_same_v<T, double>) {
        return J(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return J(floatValue(value));
    } else if constexpr (IsOptional<T>::value) {
        return value ? toJson<J>(*value) : J(nullptr);
    } else if constexpr (IsVector<T>::value) {
        J array = J::array();
        for (const auto& item : value) array.push_back(toJson<J>(item));
        return array;
    } else {
        J object = J::object();
        writeJson(object, value);
        return object;
    }
}

// object[key] = value; an empty optional leaves the key out.
template <class J, class T>
void writeField(J& object, const std::string& key, const T& value)
{
    if constexpr (IsOptional<T>::value) {
        if (!value) return;
    }
    object[key] = toJson<J>(value);
}

inline void writeField(Json& object, const std::string& key, const char* value)
{
    object[key] = std::string(value);
}
inline void writeField(OrderedJson& object, const std::string& key, const char* value)
{
    object[key] = std::string(value);
}

}  // namespace platform::json
