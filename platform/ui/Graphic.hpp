#pragma once
// What the widgets draw with: a colour, a sprite handle and a graphic base.
// A sprite is only a name here ("stone_black"); the window build looks the
// name up among the resources. A graphic that is a raycast target is where a
// tap can land, even one that draws nothing.

#include "platform/runtime/Component.hpp"

#include <string>

namespace platform {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;
};

class Sprite {
public:
    Sprite() = default;  // no sprite
    explicit Sprite(std::string name) : _name(std::move(name)) {}

    bool empty() const { return _name.empty(); }
    explicit operator bool() const { return !empty(); }
    const std::string& name() const { return _name; }

    friend bool operator==(const Sprite&, const Sprite&) = default;

private:
    std::string _name;
};

class Graphic : public Component {
public:
    const Color& color() const { return _color; }
    void setColor(Color color) { _color = color; }

    bool raycastTarget() const { return _raycastTarget; }
    void setRaycastTarget(bool target) { _raycastTarget = target; }

    // A graphic may be a pure hit area.
    virtual bool drawsNothing() const { return false; }

private:
    Color _color;
    bool _raycastTarget = true;
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// Where a text sits in its rect.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// What a text too wide for its rect does: runs over, is cut, or is cut with "…".
enum class TextOverflow { Overflow, Truncate, Ellipsis };

// Plain text: shown exactly as set, never read as markup (names and notices
// come from the server).
class Text : public Graphic {
public:
    const std::string& text() const { return _text; }
    void setText(std::string text) { _text = std::move(text); }
    FontStyle fontStyle() const { return _fontStyle; }
    void setFontStyle(FontStyle style) { _fontStyle = style; }
    bool bold() const { return _fontStyle == FontStyle::Bold || _fontStyle == FontStyle::BoldAndItalic; }

    // In canvas pixels.
    int fontSize() const { return _fontSize; }
    void setFontSize(int size) { _fontSize = size > 0 ? size : 1; }
    TextAnchor alignment() const { return _alignment; }
    void setAlignment(TextAnchor alignment) { _alignment = alignment; }
    // Breaks lines at the rect's width (words, or anywhere in Japanese).
    bool wrap() const { return _wrap; }
    void setWrap(bool wrap) { _wrap = wrap; }
    TextOverflow overflow() const { return _overflow; }
    void setOverflow(TextOverflow overflow) { _overflow = overflow; }

private:
    std::string _text;
    FontStyle _fontStyle = FontStyle::Normal;
    int _fontSize = 48;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = false;
    TextOverflow _overflow = TextOverflow::Overflow;
};

// Simple draws the whole sprite; Filled draws the part fillAmount says:
// Horizontal from the left, Vertical from the bottom, Radial360 clockwise
// from the top.
enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite tinted by the colour; without a sprite, a rectangle of the colour
// with rounded corners.
class Image : public Graphic {
public:
    const Sprite& sprite() const { return _sprite; }
    void setSprite(Sprite sprite) { _sprite = std::move(sprite); }

    float cornerRadius() const { return _cornerRadius; }
    void setCornerRadius(float radius) { _cornerRadius = radius > 0.0f ? radius : 0.0f; }
    ImageType type() const { return _type; }
    void setType(ImageType type) { _type = type; }
    FillMethod fillMethod() const { return _fillMethod; }
    void setFillMethod(FillMethod method) { _fillMethod = method; }
    // 0..1; a value outside is clamped, NaN ignored.
    float fillAmount() const { return _fillAmount; }
    void setFillAmount(float amount)
    {
        if (amount != amount) return;
        _fillAmount = amount < 0.0f ? 0.0f : amount > 1.0f ? 1.0f : amount;
    }
    // Keeps the sprite's proportions, centred in the rect.
    bool preserveAspect() const { return _preserveAspect; }
    void setPreserveAspect(bool preserve) { _preserveAspect = preserve; }

private:
    Sprite _sprite;
    float _cornerRadius = 0.0f;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
};

}  // namespace platform
