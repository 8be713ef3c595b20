/*
 * Builds the standard UI pieces as scene objects, giving each its rect, its components and its
 * theme colours. Larger pieces are made from smaller ones: a button holds a text, and a dim and an
 * input field start as panels. Most pieces begin stretched over their parent, and a later placing
 * call overwrites that rect. Callers can do the same with what they get back.
 */
#include "platform/ui/UiFactory.hpp"

#include "platform/runtime/Scene.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

namespace {

constexpr int kBackgroundBands = 20;
// Far below theme::order_screen (0), so the background is drawn beneath the screens.
constexpr int kBackgroundOrder = -1000;

// Linear in all four channels, alpha included: t = 0 gives a and t = 1 gives b. t is not clamped.
Color mix(Color a, Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

ButtonLook buttonLook(ButtonStyle style)
{
    if (style == ButtonStyle::Primary) return {theme::primary, theme::primary_pressed, theme::disabled};
    return {theme::secondary, theme::secondary_pressed, theme::disabled};
}

SceneObject& makeCanvas(Scene& scene, std::string name, int sortingOrder)
{
    SceneObject& root = scene.createObject(std::move(name));
    root.addComponent<Canvas>(sortingOrder);
    stretch(root);
    return root;
}

SceneObject& makePanel(SceneObject& parent, std::string name, Color color, float radius)
{
    SceneObject& panel = parent.createChild(std::move(name));
    stretch(panel);
    auto& image = panel.addComponent<Image>();
    image.setColor(color);
    image.setCornerRadius(radius);
    return panel;
}

Text& makeText(SceneObject& parent, std::string name, std::string text, int size, Color color, TextAnchor anchor)
{
    SceneObject& object = parent.createChild(std::move(name));
    stretch(object);
    auto& label = object.addComponent<Text>();
    label.setText(std::move(text));
    label.setFontSize(size);
    label.setColor(color);
    label.setAlignment(anchor);
    // Labels take no hits, so a press on one lands on what is beneath it, such as the button's own
    // image.
    label.setRaycastTarget(false);
    return label;
}

Image& makeImage(SceneObject& parent, std::string name, std::string sprite)
{
    SceneObject& object = parent.createChild(std::move(name));
    stretch(object);
    auto& image = object.addComponent<Image>();
    image.setSprite(Sprite(std::move(sprite)));
    image.setPreserveAspect(true);
    return image;
}

Button& makeButton(SceneObject& parent, std::string name, std::string label, ButtonStyle style)
{
    SceneObject& object = parent.createChild(std::move(name));
    placeCentered(object, 480.0f, theme::button_height);
    auto& image = object.addComponent<Image>();
    image.setCornerRadius(theme::button_radius);
    const ButtonLook look = buttonLook(style);
    image.setColor(look.normal);
    auto& button = object.addComponent<Button>();
    button.setLook(look);
    Text& text = makeText(object, "Text", std::move(label), theme::body,
                          style == ButtonStyle::Primary ? theme::text_on_primary : theme::text_on_secondary,
                          TextAnchor::MiddleCenter);
    text.setFontStyle(FontStyle::Bold);
    text.setOverflow(TextOverflow::Ellipsis);
    // Replaces the full stretch from makeText. With the default 480 x 120 button the label gets
    // 432 x 72, and longer text ends in an ellipsis.
    stretch(text.sceneObject(), theme::grid);
    return button;
}

// The modal layer blocks what comes earlier in draw order. Dialog content must therefore be
// created after the dim, or as its child, to stay usable.
SceneObject& makeDim(SceneObject& parent)
{
    SceneObject& dim = makePanel(parent, "Dim", theme::dim);
    dim.addComponent<ModalLayer>();
    return dim;
}

SceneObject& makeBackground(Scene& scene)
{
    SceneObject& root = makeCanvas(scene, "Background", kBackgroundOrder);
    // Bands of one colour each, too close in colour to see as steps.
    const float band = kCanvasHeight / kBackgroundBands;
    for (int i = 0; i < kBackgroundBands; ++i) {
        SceneObject& strip = root.createChild("Band" + std::to_string(i));
        // Each band is one pixel taller than its step, so the next one overlaps it and no gap
        // shows where band edges fall between pixels.
        place(strip, 0.0f, band * static_cast<float>(i), kCanvasWidth, band + 1.0f);
        auto& image = strip.addComponent<Image>();
        // Dividing by the band count less one lets the ends reach the exact colours: band 0 has t
        // = 0 and band 19 has t = 19 / 19 = 1.
        image.setColor(mix(theme::background_top, theme::background_bottom,
                           static_cast<float>(i) / static_cast<float>(kBackgroundBands - 1)));
        image.setRaycastTarget(false);
    }
    return root;
}

InputField& makeInputField(SceneObject& parent, std::string name)
{
    SceneObject& object = makePanel(parent, std::move(name), theme::dialog_panel, theme::button_radius);
    // Overrides the stretch that makePanel applied; anchors, pivot, offset and size are all
    // rewritten, so nothing of it remains.
    placeCentered(object, 720.0f, theme::button_height);
    return object.addComponent<InputField>();
}

}  // namespace platform
