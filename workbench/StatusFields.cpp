/*
 * Splits a semicolon-separated reply into key and value strings kept in order of first appearance,
 * and finds a value by linear scan.
 */
#include "StatusFields.hpp"

namespace Control::AIModule {

AnalyzeRecord parseStatus(const std::string& text)
{
    AnalyzeRecord fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(';', start);
        const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::size_t eq = piece.find('=');
        // An empty piece, as after a trailing ";", and "a=1=2" are both dropped, while "a=" is
        // kept with an empty value.
        if (eq != std::string::npos && piece.find('=', eq + 1) == std::string::npos) {
            const std::string key = piece.substr(0, eq), value = piece.substr(eq + 1);
            // "a=1;b=2;a=3" gives a=3, then b=2.
            auto it = fields.begin();
            while (it != fields.end() && it->first != key) ++it;
            if (it == fields.end()) fields.emplace_back(key, value);
            else it->second = value;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return fields;
}

const std::string* statusField(const AnalyzeRecord& fields, const std::string& key)
{
    for (const auto& [k, v] : fields)
        if (k == key) return &v;
    return nullptr;
}

}  // namespace Control::AIModule
