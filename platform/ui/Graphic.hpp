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

// Plain text: shown exactly as set, never read as markup (names and notices
// come from the server).
class Text : public Graphic {
public:
    const std::string& text() const { return _text; }
    void setText(std::string text) { _text = std::move(text); }
    FontStyle fontStyle() const { return _fontStyle; }
    void setFontStyle(FontStyle style) { _fontStyle = style; }

private:
    std::string _text;
    FontStyle _fontStyle = FontStyle::Normal;
};

class Image : public Graphic {
public:
    const Sprite& sprite() const { return _sprite; }
    void setSprite(Sprite sprite) { _sprite = std::move(sprite); }

private:
    Sprite _sprite;
};

}  // namespace platform
