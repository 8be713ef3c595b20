/*
 * Builds three canvases, for dialogs, notice and loading, each with its own sorting order from the
 * theme. In each one the component that other code talks to is added to the canvas root first, and
 * gets its parts through SetSceneData once they exist. The objects belong to the scene; the
 * references passed around here only point at them.
 */
#include "foundation/SharedUi.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "foundation/DialogAccessor.hpp"
#include "foundation/LoadScreenController.hpp"
#include "foundation/NoticeAccessor.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiFactory.hpp"

namespace GenericUIParts {

namespace {

namespace theme = platform::theme;
using platform::SceneObject;

// A centred white panel: the title, the wrapped message, then the buttons in a
// row; its height follows the message.
Dialog& BuildDialog(SceneObject& root, const std::string& name, const std::vector<std::string>& buttons)
{
    // The guard is a sibling of the panel, not its parent, so the Dialog has to be given it
    // separately below.
    SceneObject& guard = platform::makeDim(root);
    guard.setName(name == "SingleDialog" ? "SingleGuard" : "TwoMenuGuard");
    SceneObject& panel = platform::makePanel(root, name, theme::dialog_panel, theme::dialog_radius);
    // 480 is only a starting height, since fitContent lets the column resize the panel.
    platform::placeCentered(panel, theme::dialog_width, 480.0f);
    auto& column = panel.addComponent<platform::VerticalLayoutGroup>();
    column.padding = {theme::margin, theme::margin, theme::margin, theme::margin};
    column.spacing = 2 * theme::grid;
    column.controlChildWidth = true;
    column.fitContent = true;

    platform::Text& title = platform::makeText(panel, "Title", "", theme::heading, theme::text_on_panel,
                                               platform::TextAnchor::MiddleCenter);
    title.setFontStyle(platform::FontStyle::Bold);
    title.setOverflow(platform::TextOverflow::Ellipsis);
    // Width 0 is enough because the column controls its children's width; the title's height stays
    // 80.
    platform::place(title.sceneObject(), 0, 0, 0, 80);
    platform::Text& message =
        platform::makeText(panel, "Message", "", theme::body, theme::text_on_panel, platform::TextAnchor::UpperCenter);
    message.setWrap(true);
    platform::place(message.sceneObject(), 0, 0, 0, 0);
    // The fitter sizes the message to its text, and the minimum keeps one body-size line when the
    // text is empty.
    message.sceneObject().addComponent<platform::TextFitter>().minHeight = theme::body;

    SceneObject& row = panel.createChild("Buttons");
    platform::place(row, 0, 0, 0, theme::button_height);
    auto& line = row.addComponent<platform::HorizontalLayoutGroup>();
    line.spacing = theme::margin;
    line.childAlignment = platform::TextAnchor::MiddleCenter;
    // Two buttons share the width of the row, while a single one keeps its own 400 and is centred.
    line.controlChildWidth = buttons.size() > 1;
    line.controlChildHeight = true;
    // Sized in advance because the loop fills it from the back. For the two-button dialog, i = 1
    // creates "No" first, on the left, then i = 0 creates "Yes", yet controls[0] is still the
    // positive button. The test runs before the decrement, so the unsigned index ends at 0 without
    // wrapping.
    std::vector<platform::Button*> controls(buttons.size(), nullptr);
    // Index order is the buttons' order; on screen the positive one (index 0) is on the right.
    for (std::size_t i = buttons.size(); i-- > 0;) {
        const bool positive = i == 0;
        const std::string objectName = buttons.size() == 1 ? "Ok" : positive ? "Yes" : "No";
        platform::Button& button = platform::makeButton(
            row, objectName, buttons[i], positive ? platform::ButtonStyle::Primary : platform::ButtonStyle::Secondary);
        platform::place(button.sceneObject(), 0, 0, 400, theme::button_height);
        controls[i] = &button;
    }
    auto& dialog = panel.addComponent<Dialog>();
    dialog.SetSceneData(&guard, title, message, controls);
    return dialog;
}

void BuildNotice(platform::Scene& scene)
{
    SceneObject& root = platform::makeCanvas(scene, "Notice", theme::order_notice);
    auto& accessor = root.addComponent<NoticeAccessor>();
    SceneObject& holder = root.createChild("Notice");
    platform::stretch(holder);
    SceneObject& pill = platform::makePanel(holder, "Pill", theme::notice_pill, 60.0f);
    // Lets touches through to whatever lies under the pill.
    pill.getComponent<platform::Image>()->setRaycastTarget(false);
    // At the foot of the screen, narrow enough to pass between the controls that screens
    // keep at their bottom corners (page buttons); the top holds every header's title and
    // home button.
    constexpr float width = 560.0f;
    constexpr float height = 144.0f;
    // Centred horizontally, with the bottom edge one margin above the foot of the canvas; y grows
    // downwards here.
    platform::place(pill, (platform::kCanvasWidth - width) / 2, platform::kCanvasHeight - theme::margin - height, width,
                    height);
    platform::Text& message = platform::makeText(pill, "Message", "", theme::caption, theme::text_on_dark,
                                                 platform::TextAnchor::MiddleCenter);
    message.setWrap(true);
    // The pill's size is fixed, so a message too long for its wrapped lines is cut with an
    // ellipsis.
    message.setOverflow(platform::TextOverflow::Ellipsis);
    platform::stretch(message.sceneObject(), theme::grid);
    holder.addComponent<platform::Animator>();
    auto& notice = holder.addComponent<Notice>();
    notice.SetSceneData(message);
    // Animator, Notice and animation all sit on the full-screen holder; the pill is handed to the
    // animation as its target.
    holder.addComponent<NoticePopUpAnimation>(pill);
    accessor.SetSceneData(&notice);
}

void BuildLoading(platform::Scene& scene)
{
    SceneObject& root = platform::makeCanvas(scene, "Loading", theme::order_loading);
    auto& controller = root.addComponent<LoadScreenController>();
    SceneObject& pane = platform::makePanel(root, "LoadingPane", theme::dim);
    pane.addComponent<platform::ModalLayer>();
    SceneObject& ring = pane.createChild("Spinner");
    platform::placeCentered(ring, theme::spinner_size, theme::spinner_size);
    ring.addComponent<LoadingSpinner>();
    constexpr float dot = 20.0f;
    // Puts the dot centres half a dot inside the spinner's box, so their outer edges just touch
    // it: a 120 box would give a radius of 50.
    const float radius = (theme::spinner_size - dot) / 2;
    for (int i = 0; i < LoadingSpinner::Dots; ++i) {
        // Starting with the floating-point factor keeps i / Dots from becoming an integer
        // division. Angle 0 gives the offset (0, -radius) and a quarter turn gives (radius, 0).
        const double angle = 2 * std::numbers::pi * i / LoadingSpinner::Dots;
        // A corner radius of half the side turns the square panel into a round dot.
        SceneObject& spot = platform::makePanel(ring, "Dot" + std::to_string(i), theme::text_on_dark, dot / 2);
        platform::placeCentered(spot, dot, dot, static_cast<float>(radius * std::sin(angle)),
                                static_cast<float>(-radius * std::cos(angle)));
    }
    controller.SetSceneData(&pane);
}

}  // namespace

void BuildSharedUi(platform::Scene& scene)
{
    SceneObject& root = platform::makeCanvas(scene, "Dialogs", theme::order_dialog);
    auto& accessor = root.addComponent<DialogAccessor>();
    Dialog& single = BuildDialog(root, "SingleDialog", {"OK"});
    Dialog& two = BuildDialog(root, "TwoMenuDialog", {"はい", "いいえ"});
    // Both dialogs must be built by now, as the accessor takes them together.
    accessor.SetSceneData(single, two);
    BuildNotice(scene);
    BuildLoading(scene);
}

}  // namespace GenericUIParts
