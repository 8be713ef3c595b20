/*
 * Answers width and line-count queries through the installed callbacks, each falling back
 * separately when unset: width to an estimate, line counting to a sum over paragraphs that still
 * uses an installed width measure.
 */
#include "platform/ui/TextMetrics.hpp"

#include "platform/runtime/AppContext.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

TextMetrics& TextMetrics::of(AppContext& context)
{
    return context.slot<TextMetrics>();
}

float TextMetrics::width(std::string_view utf8, int fontSize, bool bold) const
{
    return _measure ? _measure(utf8, fontSize, bold) : estimate(utf8, fontSize);
}

int TextMetrics::lines(std::string_view utf8, int fontSize, bool bold, float width) const
{
    if (_lineCount) return _lineCount(utf8, fontSize, bold, width);
    int lines = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = utf8.find('\n', start);
        const std::string_view paragraph = utf8.substr(start, end == std::string_view::npos ? end : end - start);
        // Qualified because the width parameter hides the method of that name.
        const float w = TextMetrics::width(paragraph, fontSize, bold);
        // A paragraph 250 wide at width 100 takes ceil(2.5) = 3 lines; max keeps an empty one at
        // 1, so "a\n" counts 2.
        lines += width > 0.0f ? std::max(1, static_cast<int>(std::ceil(w / width))) : 1;
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

float TextMetrics::estimate(std::string_view utf8, int fontSize)
{
    float em = 0.0f;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // One ASCII and one three-byte character at size 48 give (0.55 + 1) * 48 = 74.4.
        em += lead < 0x80 ? 0.55f : 1.0f;
        i += length;
    }
    return em * static_cast<float>(fontSize);
}

}  // namespace platform
