/*
 * Builds the match records scene in code: header, framed scroll list, a row with two paging
 * buttons around a page text, and the profile pop-up. The pane that owns the lines is made before
 * the selector, which takes references to the pane, the buttons and the profile view and runs the
 * scene from there.
 */
#include "screens/records/RecordSelectScene.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/SharedUi.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Theme.hpp"
#include "platform/ui/UiFactory.hpp"
#include "screens/outgame/OutGameParts.hpp"
#include "screens/records/RecordSelector.hpp"

namespace RecordSelect::Select {

namespace {

namespace theme = platform::theme;

// Makes a button 200 wide with no caption and a 96 wide icon centred across it: (200 - 96) / 2 =
// 52 on either side.
platform::Button& PagingButton(platform::SceneObject& parent, const char* name, const char* icon, float left)
{
    auto& button = platform::makeButton(parent, name, "", platform::ButtonStyle::Secondary);
    platform::place(button.sceneObject(), left, 0, 200, theme::button_height);
    auto& image = platform::makeImage(button.sceneObject(), "Icon", icon);
    // The icon lies over the button, so it must not take the taps meant for the button.
    image.setRaycastTarget(false);
    platform::place(image.sceneObject(), 52, 12, 96, 96);
    return button;
}

}  // namespace

void RegisterRecordSelectScene(platform::SceneManager& scenes)
{
    scenes.registerScene(SceneNames::RecordSelect, [](platform::Scene& scene) {
        GenericUIParts::BuildSharedUi(scene);
        platform::makeBackground(scene);
        auto& canvas = platform::makeCanvas(scene, "Canvas");
        OutGame::BuildHeader(canvas, "対戦履歴");

        auto& list = canvas.createChild("List");
        platform::place(list, theme::margin, 240, 1080 - 2 * theme::margin, 1400);
        auto& frame = list.addComponent<platform::Image>();
        frame.setColor(theme::rgb(0x000000, 0.18f));
        frame.setCornerRadius(theme::button_radius);
        list.addComponent<platform::RectMask>();
        auto& view = list.addComponent<platform::ScrollView>();
        auto& content = list.createChild("Content");
        view.setContent(content);
        // No line count is given, so the pane uses its default of 30, which is also the page size
        // of the requests.
        auto& pane = list.addComponent<RecordSelectScrollPane>(view, content);

        auto& paging = canvas.createChild("Paging");
        platform::place(paging, theme::margin, 1700, 1080 - 2 * theme::margin, theme::button_height);
        auto& prev = PagingButton(paging, "Prev", "icon_prev", 0);
        // Row width minus the button's 200 puts its right edge on the margin.
        auto& next = PagingButton(paging, "Next", "icon_next", 1080 - 2 * theme::margin - 200);
        auto& page = platform::makeText(paging, "Page", "", theme::body);
        // 220 is the 200 of the left button plus a gap of 20. Taking 440 off the width leaves the
        // same gap before the right button.
        platform::place(page.sceneObject(), 220, 0, 1080 - 2 * theme::margin - 440, theme::button_height);

        auto& popup = OutGame::BuildProfilePopup(canvas);
        auto* profile = popup.getComponent<GenericUIParts::UserProfileView>();
        // The page text goes in as a pointer because the selector can work without one; the
        // profile view is dereferenced and has to exist.
        canvas.addComponent<RecordSelector>(pane, prev, next, *profile, &page);
    });
}

}  // namespace RecordSelect::Select
