/*
 * Turns the active scene objects into a flat list of draw commands, in painting order.
 * buildDrawList() lays the tree out, sorts the roots and lets Builder walk each one depth first,
 * so a parent comes before its children and later siblings come on top. Each command carries the
 * path of its object, which indexOf() searches by. Clips are pushed and popped in pairs around
 * what they bound.
 */
#include "platform/ui/DrawList.hpp"

#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TextMetrics.hpp"
#include "platform/ui/UiParts.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

int scaledFont(int size, float scale)
{
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}

// Appends to a list it does not own, so the list must outlive it.
class Builder {
public:
    Builder(AppContext& context, DrawList& out) : _context(context), _out(&out) {}

    void visit(SceneObject& object, const RectSpace& parent, const std::string& parentPath)
    {
        // Returning before the recursion hides the whole subtree, not just this object.
        if (!object.activeSelf()) return;
        std::string path;
        path.reserve(parentPath.size() + 1 + object.name().size());
        if (!parentPath.empty()) path.append(parentPath).push_back('/');
        path.append(object.name());
        const UiParts parts = UiParts::of(object);
        RectSpace space = parent.child(parts.rect);
        const Button* button = parts.button;
        // The shift goes into the space the children inherit, so a label moves together with its
        // pressed button. At scaleY 2 the offset is 8.
        if (button != nullptr && button->pressed() && button->look())
            space = space.shifted(0.0f, theme_shift * space.scaleY);
        const Rect rect = space.rect();
        // Corner radii take the smaller of the two scales; text and fields below follow the
        // vertical one.
        const float scale = std::min(space.scaleX, space.scaleY);

        if (parts.roles & (ui_role::Graphic | ui_role::Field)) {
            // Components are drawn in their stored order, so a later one covers an earlier one.
            // The casts rely on the role bits matching the component's real type.
            for (const auto& component : object.components()) {
                if (!component->alive() || !component->enabled()) continue;
                const std::uint32_t roles = rolesOf(*component);
                if (roles & ui_role::Image) {
                    drawImage(*static_cast<Image*>(component.get()), button, rect, scale, path);
                } else if (roles & ui_role::Text) {
                    drawText(*static_cast<Text*>(component.get()), rect, space.scaleY, path);
                } else if (roles & ui_role::Field) {
                    drawField(*static_cast<InputField*>(component.get()), rect, space.scaleY, path);
                }
            }
        }
        // Pushed after the object's own graphics, so the mask clips the children only.
        if (parts.masked) _out->commands.emplace_back(PushClip{rect, path});
        for (std::size_t i = 0; i < object.childCount(); ++i) visit(object.child(i), space, path);
        if (parts.masked) _out->commands.emplace_back(PopClip{path});
    }

private:
    static constexpr float theme_shift = 4.0f;

    void drawImage(const Image& image, const Button* button, const Rect& rect, float scale, const std::string& path)
    {
        if (image.drawsNothing()) return;
        Color color = image.color();
        // The look replaces the image's own colour before the alpha test, so a transparent look
        // hides the image and an opaque one shows an image whose own alpha is 0.
        if (button != nullptr && button->targetGraphic() == &image)
            if (auto look = button->lookColor()) color = *look;
        if (color.a <= 0.0f) return;
        // Only a simple image without a sprite becomes a plain fill; any other type goes out as a
        // sprite command, even with an empty name.
        if (image.sprite().empty() && image.type() == ImageType::Simple) {
            _out->commands.emplace_back(FillRect{rect, color, image.cornerRadius() * scale, path});
            return;
        }
        _out->commands.emplace_back(DrawSprite{rect, image.sprite().name(), color, image.type(), image.fillMethod(),
                                               image.fillAmount(), image.preserveAspect(), path});
    }

    void drawText(const Text& text, const Rect& rect, float scale, const std::string& path)
    {
        if (text.drawsNothing() || text.text().empty() || text.color().a <= 0.0f) return;
        _out->commands.emplace_back(DrawText{rect, text.text(), scaledFont(text.fontSize(), scale), text.color(),
                                             text.alignment(), text.wrap(), text.overflow(), text.bold(), path});
    }

    // The field's text, or its placeholder; then the composition, underlined;
    // then the caret while focused. All kept inside the field.
    void drawField(const InputField& field, const Rect& rect, float scale, const std::string& path)
    {
        const InputField::Look& look = field.look();
        const int size = scaledFont(look.fontSize, scale);
        const float pad = look.padding * scale;
        // Padding wider than the field gives an empty width instead of a negative one: w = 10 with
        // pad = 8 yields 0.
        const Rect inner{rect.x + pad, rect.y, std::max(0.0f, rect.w - 2 * pad), rect.h};
        const std::string text = field.text();
        const std::string& composing = field.composition();
        const bool focused = field.isFocused();
        _out->commands.emplace_back(PushClip{rect, path});
        // A composition in progress hides the placeholder even though the text is still empty.
        if (text.empty() && composing.empty() && !field.placeholder().empty())
            _out->commands.emplace_back(DrawText{inner, field.placeholder(), size, look.placeholderColor,
                                                 TextAnchor::MiddleLeft, false, TextOverflow::Truncate, false,
                                                 path + ":placeholder"});
        if (!text.empty())
            _out->commands.emplace_back(DrawText{inner, text, size, look.textColor, TextAnchor::MiddleLeft, false,
                                                 TextOverflow::Overflow, false, path});
        const TextMetrics& metrics = TextMetrics::of(_context);
        // Runs along the line as pieces are placed: with inner.x 20, text 50 wide and a
        // composition 30 wide, the composition starts at 70 and the caret stands at 100.
        float caretX = inner.x + metrics.width(text, size);
        if (!composing.empty()) {
            const float w = metrics.width(composing, size);
            _out->commands.emplace_back(DrawText{{caretX, inner.y, w + 1.0f, inner.h},
                                                 composing,
                                                 size,
                                                 look.textColor,
                                                 TextAnchor::MiddleLeft,
                                                 false,
                                                 TextOverflow::Overflow,
                                                 false,
                                                 path + ":composition"});
            // 0.6 of the font size below the middle is also where the caret ends, as its height is
            // 1.2 times the size and it is centred.
            const float lineY = inner.y + inner.h / 2 + static_cast<float>(size) * 0.6f;
            _out->commands.emplace_back(FillRect{
                {caretX, lineY, w, std::max(2.0f, 3.0f * scale)}, look.textColor, 0.0f, path + ":composition"});
            caretX += w;
        }
        if (focused) {
            const float h = static_cast<float>(size) * 1.2f;
            _out->commands.emplace_back(FillRect{{caretX, inner.y + (inner.h - h) / 2, std::max(2.0f, 4.0f * scale), h},
                                                 look.textColor,
                                                 0.0f,
                                                 path + ":caret"});
        }
        // Nothing returns between the push and this pop, so the clips stay balanced.
        _out->commands.emplace_back(PopClip{path});
    }

    AppContext& _context;
    DrawList* _out;
};

}  // namespace

const std::string& commandPath(const DrawCommand& command)
{
    return std::visit([](const auto& c) -> const std::string& { return c.path; }, command);
}

// Finds the first match only: an object with several graphics has several commands under one path.
// Returns -1 when there is none.
int DrawList::indexOf(std::string_view path) const
{
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (commandPath(commands[i]) == path) return static_cast<int>(i);
    return -1;
}

std::vector<SceneObject*> drawRoots(AppContext& context)
{
    SceneManager& scenes = context.scenes();
    std::vector<SceneObject*> roots;
    for (std::size_t i = 0; i < scenes.sceneCount(); ++i)
        if (Scene* scene = scenes.getSceneAt(i).get())
            for (SceneObject* root : scene->rootObjects()) roots.push_back(root);
    // Added last, so on equal sorting orders the persistent roots draw over those of the other
    // scenes.
    for (SceneObject* root : scenes.persistentScene().rootObjects()) roots.push_back(root);
    const auto order = [](const SceneObject* root) {
        const auto* canvas = root->getComponent<Canvas>();
        return canvas != nullptr ? canvas->sortingOrder() : 0;
    };
    // Must be stable to keep scene order among equals: orders 0, 5, 0 come out as the first root,
    // the third, then the second.
    std::stable_sort(roots.begin(), roots.end(),
                     [&](const SceneObject* a, const SceneObject* b) { return order(a) < order(b); });
    return roots;
}

std::string pathOf(const SceneObject& object)
{
    // Builds the path from the leaf upwards; for named objects it matches the one visit() builds
    // downwards, so the result can be passed to indexOf().
    std::string path = object.name();
    for (const SceneObject* p = object.parent(); p != nullptr; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

DrawList buildDrawList(AppContext& context)
{
    DrawList list;
    list.commands.reserve(512);
    // Has to come before the walk, which turns the rects into commands as it goes.
    layoutTree(context);
    Builder builder(context, list);
    for (SceneObject* root : drawRoots(context)) builder.visit(*root, RectSpace::canvas(), {});
    return list;
}

}  // namespace platform
