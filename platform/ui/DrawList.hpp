#pragma once
// Everything a frame shows, as a flat list of commands at the reference
// canvas, built from the widget tree; the renderer only executes it. The order
// is the public draw order: the roots of the loaded scenes in load order, then
// the objects kept across loads, sorted by their Canvas sortingOrder (stable);
// each tree depth first, an object before its children. Inactive objects,
// disabled widgets and fully transparent graphics draw nothing. Each command
// names the object it came from by its path of names from the root.

#include "platform/ui/Geometry.hpp"
#include "platform/ui/Graphic.hpp"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class AppContext;
class SceneObject;

// A rectangle of one colour, its corners rounded by cornerRadius.
struct FillRect {
    Rect rect;
    Color color;
    float cornerRadius = 0.0f;
    std::string path;

    friend bool operator==(const FillRect&, const FillRect&) = default;
};

// A sprite (a PNG of resources/ui/sprites by name) stretched over rect and
// tinted by color; Filled shows only fillAmount of it (see ImageType). An
// empty sprite name stands for a plain rectangle of the colour.
struct DrawSprite {
    Rect rect;
    std::string sprite;
    Color color;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    std::string path;

    friend bool operator==(const DrawSprite&, const DrawSprite&) = default;
};

struct DrawText {
    Rect rect;
    std::string utf8;
    int fontSize = 48;
    Color color;
    TextAnchor anchor = TextAnchor::UpperLeft;
    bool wrap = false;
    TextOverflow overflow = TextOverflow::Overflow;
    bool bold = false;
    std::string path;

    friend bool operator==(const DrawText&, const DrawText&) = default;
};

// Until the matching PopClip, only what lies inside rect (and inside every
// clip pushed before it) shows.
struct PushClip {
    Rect rect;
    std::string path;

    friend bool operator==(const PushClip&, const PushClip&) = default;
};
struct PopClip {
    std::string path;

    friend bool operator==(const PopClip&, const PopClip&) = default;
};

using DrawCommand = std::variant<FillRect, DrawSprite, DrawText, PushClip, PopClip>;

// The path of the object a command came from.
const std::string& commandPath(const DrawCommand& command);

struct DrawList {
    std::vector<DrawCommand> commands;

    // Two equal lists draw the same pixels: sprites and fonts are fixed files.
    friend bool operator==(const DrawList&, const DrawList&) = default;

    std::size_t size() const { return commands.size(); }
    // The first command of kind T from the object at path; nullptr when none.
    template <class T>
    const T* find(std::string_view path) const
    {
        for (const auto& command : commands)
            if (const T* hit = std::get_if<T>(&command); hit != nullptr && hit->path == path) return hit;
        return nullptr;
    }
    // Position of the first command from the object at path; -1 when none.
    int indexOf(std::string_view path) const;
    template <class T>
    std::vector<const T*> all() const
    {
        std::vector<const T*> out;
        for (const auto& command : commands)
            if (const T* hit = std::get_if<T>(&command)) out.push_back(hit);
        return out;
    }
};

// Lays the tree out (layoutTree) and lists what it shows.
DrawList buildDrawList(AppContext& context);

// The root objects in draw order.
std::vector<SceneObject*> drawRoots(AppContext& context);
// The path of names from the root ("Dialog/Panel/Ok").
std::string pathOf(const SceneObject& object);

}  // namespace platform
