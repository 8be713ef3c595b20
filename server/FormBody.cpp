/*
 * Splits a body at each '&' and each piece at its first '=', then unescapes name and value into an
 * ordered list that Find scans from the front. A pair is stored once it has passed its checks, and
 * the first bad one ends the parse with error set and no form returned.
 */
#include "server/FormBody.hpp"

#include "server/FieldRules.hpp"

#include <algorithm>

namespace server {

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // With "%4" at the end, size - i is 2, so the body is refused before text[i + 2] is
            // read past the view.
            if (text.size() - i < 3) return std::nullopt;
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    // Checked after decoding, since one character may span several escapes, as in "%C3%A9".
    if (!IsValidUtf8(out)) return std::nullopt;
    return out;
}

}  // namespace

std::optional<FormBody> FormBody::Parse(std::string_view body, std::string& error)
{
    FormBody form;
    if (body.empty()) return form;
    std::size_t start = 0;
    while (true) {
        // The last pair has no '&' after it, so npos becomes body.size(), which ends the loop
        // below. "a=1&" leaves an empty last pair and is refused.
        const std::size_t end = std::min(body.find('&', start), body.size());
        const std::string_view pair = body.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            error = "a form field lacks its name or '='";
            return std::nullopt;
        }
        auto name = Unescape(pair.substr(0, equals));
        auto value = Unescape(pair.substr(equals + 1));
        if (!name || !value || name->empty()) {
            error = "a form field is not well-formed UTF-8 percent-encoding";
            return std::nullopt;
        }
        // Decoded names are compared, so "a" and "%61" count as a repeat.
        if (form.Find(*name) != nullptr) {
            error = "a form field is repeated";
            return std::nullopt;
        }
        if (form._fields.size() == MaxFields) {
            error = "the form has too many fields";
            return std::nullopt;
        }
        form._fields.emplace_back(std::move(*name), std::move(*value));
        if (end == body.size()) break;
        start = end + 1;
    }
    return form;
}

const std::string* FormBody::Find(std::string_view name) const
{
    for (const Field& field : _fields) {
        if (field.first == name) return &field.second;
    }
    return nullptr;
}

}  // namespace server
