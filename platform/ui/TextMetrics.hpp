#pragma once
// How wide a line of text is at a font size, in canvas pixels: what the input
// field needs to put its caret. Headless it is an estimate (narrow characters
// about half a font size, wide ones a whole); the window sets the font's own
// measure.

#include <functional>
#include <string_view>

namespace platform {

class AppContext;

class TextMetrics {
public:
    using Measure = std::function<float(std::string_view utf8, int fontSize, bool bold)>;

    // The phone's metrics, made on first use.
    static TextMetrics& of(AppContext& context);

    float width(std::string_view utf8, int fontSize, bool bold = false) const;
    void setMeasure(Measure measure) { _measure = std::move(measure); }

    static float estimate(std::string_view utf8, int fontSize);

private:
    Measure _measure;
};

}  // namespace platform
