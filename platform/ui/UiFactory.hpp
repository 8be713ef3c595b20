#pragma once
// The building blocks every screen makes its objects with, so that all
// screens look alike (colours and sizes from Theme.hpp). Each made object
// fills its parent until it is placed (place, placeCentered, stretch), except
// buttons, which start 480 x 120 at the parent's centre. Texts made here are
// not tap targets, so a label never stops a tap meant for what lies under it.

#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Theme.hpp"

#include <string>

namespace platform {

class InputField;
class Scene;
class SceneObject;

enum class ButtonStyle { Primary, Secondary };

ButtonLook buttonLook(ButtonStyle style);

// A root object with a Canvas of the given order, filling the canvas.
SceneObject& makeCanvas(Scene& scene, std::string name, int sortingOrder = theme::order_screen);
// A rectangle of colour with rounded corners.
SceneObject& makePanel(SceneObject& parent, std::string name, Color color, float radius = 0.0f);
Text& makeText(SceneObject& parent, std::string name, std::string text, int size = theme::body,
               Color color = theme::text_on_dark, TextAnchor anchor = TextAnchor::MiddleCenter);
// A sprite of resources/ui/sprites by name, white-tinted, proportions kept.
Image& makeImage(SceneObject& parent, std::string name, std::string sprite);
// A rounded button with its label in a child "Text".
Button& makeButton(SceneObject& parent, std::string name, std::string label, ButtonStyle style = ButtonStyle::Primary);
// "Dim": the modal dim layer over the parent; it stops every tap beneath it.
SceneObject& makeDim(SceneObject& parent);
// "Background": the gradient behind every screen, a root drawn first.
SceneObject& makeBackground(Scene& scene);
// A text input on a white rounded field; its text and composition are drawn by the field.
InputField& makeInputField(SceneObject& parent, std::string name);

}  // namespace platform
