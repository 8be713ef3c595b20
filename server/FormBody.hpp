#pragma once

// A decoded application/x-www-form-urlencoded request body. Parsing is strict: a body that
// is not plainly well-formed is refused as a whole, so no half-understood request is acted on.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

class FormBody {
public:
    using Field = std::pair<std::string, std::string>;

    static constexpr std::size_t MaxFields = 32;

    // Nullopt when the body is malformed (bad escape, missing '=', empty or repeated name,
    // text that is not UTF-8, too many fields); error then says why.
    static std::optional<FormBody> Parse(std::string_view body, std::string& error);

    // The value of a field, or null when the form lacks it.
    const std::string* Find(std::string_view name) const;

    // The fields in the order they arrived.
    const std::vector<Field>& Fields() const { return _fields; }

private:
    std::vector<Field> _fields;
};

}  // namespace server
