#pragma once
// How wide a line of text is at a font size, in canvas pixels (what the input field
// needs to put its caret), and how many lines a text takes wrapped at a width (what
// a text that grows with its content needs). Headless these are estimates (narrow
// characters about half a font size, wide ones a whole); the renderer sets its own.

#include <functional>
#include <string_view>

namespace platform {

class AppContext;

class TextMetrics {
public:
    using Measure = std::function<float(std::string_view utf8, int fontSize, bool bold)>;
    using LineCount = std::function<int(std::string_view utf8, int fontSize, bool bold, float width)>;

    // The phone's metrics, made on first use.
    static TextMetrics& of(AppContext& context);

    float width(std::string_view utf8, int fontSize, bool bold = false) const;
    // Lines of the text wrapped at width (0: at its line breaks only); each paragraph at least one.
    int lines(std::string_view utf8, int fontSize, bool bold, float width) const;
    void setMeasure(Measure measure, LineCount lineCount)
    {
        _measure = std::move(measure);
        _lineCount = std::move(lineCount);
    }

    static float estimate(std::string_view utf8, int fontSize);

private:
    Measure _measure;
    LineCount _lineCount;
};

}  // namespace platform
