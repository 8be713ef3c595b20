/*
 * Builds the My Page scene out of UI objects: a profile card with a name edit form, the avatar
 * picture, and a chooser panel that starts hidden. Registration stores a builder lambda, and the
 * layout is made when that lambda runs. Widgets are created first and then handed by reference or
 * pointer to the components that drive them, with the controller attached last because it takes
 * the viewer and the name form. Positions are worked out against a canvas 1080 units wide.
 */
#include "screens/mypage/MyPageScene.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/AvatarViews.hpp"
#include "foundation/SharedUi.hpp"
#include "foundation/UserProfileView.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Theme.hpp"
#include "platform/ui/UiFactory.hpp"
#include "screens/avatar/AvatarSelect.hpp"
#include "screens/avatar/PaneGenerator.hpp"
#include "screens/mypage/MyPageController.hpp"
#include "screens/outgame/OutGameParts.hpp"

namespace MyPage {

namespace {

namespace theme = platform::theme;
constexpr float CanvasWidth = 1080.0f;
constexpr int NameFieldLimit = 20;  // UTF-16 units; the name rule itself says 10

// The text starts at 0 and is as wide as the profile card, which already has the margins taken
// off, so it must be parented to that card. Lines are 100 high: one at 340 ends at 440, just
// before the next at 450.
platform::Text& AddLine(platform::SceneObject& parent, const char* name, float top, int size)
{
    auto& text = platform::makeText(parent, name, "", size);
    platform::place(text.sceneObject(), 0, top, CanvasWidth - 2 * theme::margin, 100);
    return text;
}

// Lays out the whole chooser under one full-size panel, so that switching this single object on or
// off shows or hides the dim, the card and both buttons together.
void BuildAvatarChooser(platform::SceneObject& canvas)
{
    constexpr float Cell = 200.0f;
    constexpr float Gap = 24.0f;
    auto& panel = canvas.createChild("AvatarSelect");
    platform::stretch(panel);
    platform::makeDim(panel);
    auto& card = platform::makePanel(panel, "Card", theme::background_top, theme::dialog_radius);
    platform::place(card, 60, 240, CanvasWidth - 120, 1480);
    auto& title = platform::makeText(card, "Title", "アバターを選んでください", theme::heading);
    platform::place(title.sceneObject(), 0, 40, CanvasWidth - 120, 120);
    auto& grid = card.createChild("Grid");
    platform::stretch(grid);
    grid.addComponent<Avatar::AvatarSelect::PaneGenerator>(
        [](platform::SceneObject& row, int index) {
            // A row is 4 * 200 + 3 * 24 = 872 wide, and the card 1080 - 120 = 960, so the row
            // starts at (960 - 872) / 2 = 44. Rows are 224 apart: row 0 is at 200, row 1 at 424.
            platform::place(row, (CanvasWidth - 120 - (4 * Cell + 3 * Gap)) / 2, 200 + index * (Cell + Gap),
                            4 * Cell + 3 * Gap, Cell);
        },
        4,
        [](platform::SceneObject& pane, int index) {
            // Positions are relative to the row: pane 1 starts at 224 and pane 3 at 672, ending at
            // 872, the row's full width.
            platform::place(pane, index * (Cell + Gap), 0, Cell, Cell);
            // Both children are dereferenced straight away, so a pane must already hold a
            // "Picture" and a "Check" when this callback runs.
            platform::place(*pane.find("Picture"), 20, 20, Cell - 40, Cell - 40);
            platform::place(*pane.find("Check"), Cell - 70, 6, 64, 64);
        });
    auto& submit = platform::makeButton(card, "Submit", "決定", platform::ButtonStyle::Primary);
    platform::place(submit.sceneObject(), 120, 1000, CanvasWidth - 360, theme::button_height);
    auto& back = platform::makeButton(card, "Back", "戻る", platform::ButtonStyle::Secondary);
    platform::place(back.sceneObject(), 120, 1160, CanvasWidth - 360, theme::button_height);
    Avatar::AvatarSelect::AvatarSelect::Parts parts;
    parts.submit = &submit;
    parts.back = &back;
    // The parts carry plain pointers to buttons made above, so both buttons must exist before this
    // component is added.
    panel.addComponent<Avatar::AvatarSelect::AvatarSelect>(std::move(parts), &Avatar::AvatarOrderTable::Shared());
    panel.setActive(false);
}

}  // namespace

void RegisterMyPageScene(platform::SceneManager& scenes)
{
    // The lambda captures nothing and reaches everything through its scene argument, so it relies
    // on no local of this function after registration returns.
    scenes.registerScene(SceneNames::MyPage, [](platform::Scene& scene) {
        GenericUIParts::BuildSharedUi(scene);
        platform::makeBackground(scene);
        auto& canvas = platform::makeCanvas(scene, "MyPage");
        OutGame::BuildHeader(canvas, "マイページ");

        auto& page = canvas.createChild("Page");
        platform::stretch(page);
        auto& frame = platform::makeImage(page, "AvatarFrame", "avatar_frame");
        frame.setRaycastTarget(false);
        platform::place(frame.sceneObject(), (CanvasWidth - 360) / 2, 260, 360, 360);
        auto& avatar = platform::makeImage(frame.sceneObject(), "Avatar", "");
        avatar.setRaycastTarget(false);
        // The picture is built switched off, and nothing in this builder turns it on again. Its
        // 280 square sits 40 inside the 360 frame on each side.
        avatar.setEnabled(false);
        platform::place(avatar.sceneObject(), 40, 40, 280, 280);
        avatar.sceneObject().addComponent<Avatar::AvatarViewer>().SetSceneData(avatar);
        auto& avatarChange =
            platform::makeButton(page, "AvatarChange", "アバター変更", platform::ButtonStyle::Secondary);
        platform::place(avatarChange.sceneObject(), (CanvasWidth - 480) / 2, 660, 480, theme::button_height);

        auto& card = platform::makePanel(page, "Profile", theme::row_tint, theme::button_radius);
        platform::place(card, theme::margin, 840, CanvasWidth - 2 * theme::margin, 760);
        GenericUIParts::UserProfileView::Texts texts;
        texts.name = &AddLine(card, "Name", 40, theme::heading);
        texts.name->setFontStyle(platform::FontStyle::Bold);
        auto& field = platform::makeInputField(card, "NameField");
        // The field is looser than the rule on purpose of the dialog: a name of 11 to 20 units can
        // be typed, and is then refused with a message on sending.
        field.setCharacterLimit(NameFieldLimit);
        platform::place(field.sceneObject(), 80, 30, CanvasWidth - 2 * theme::margin - 160, 120);
        auto& edit = platform::makeButton(card, "NameEdit", "名前を変更", platform::ButtonStyle::Secondary);
        platform::place(edit.sceneObject(), (CanvasWidth - 2 * theme::margin - 480) / 2, 170, 480,
                        theme::button_height);
        // Send takes the same rectangle as the edit button, and the field covers the name line.
        // This works because NameInput shows either the edit button or the field with send, never
        // both.
        auto& send = platform::makeButton(card, "NameSend", "変更する", platform::ButtonStyle::Primary);
        platform::place(send.sceneObject(), (CanvasWidth - 2 * theme::margin - 480) / 2, 170, 480,
                        theme::button_height);
        texts.battleText = &AddLine(card, "Battles", 340, theme::body);
        texts.winPercent = &AddLine(card, "WinPercent", 450, theme::body);
        // This caption is fixed text, so it is left out of the texts given to the profile view,
        // which get only the lines that show values.
        auto& rateLabel = AddLine(card, "RateLabel", 560, theme::caption);
        rateLabel.setText("レート");
        rateLabel.setColor(theme::text_muted);
        texts.rate = &AddLine(card, "Rate", 630, theme::heading);
        texts.rate->setColor(theme::accent);
        texts.rate->setFontStyle(platform::FontStyle::Bold);
        auto& profileView = card.addComponent<GenericUIParts::UserProfileView>();
        profileView.SetSceneData(texts);

        auto& viewer = page.addComponent<MyPageViewer>(profileView);
        auto& nameInput = card.addComponent<NameInput>(field, edit, send);
        BuildAvatarChooser(canvas);
        canvas.addComponent<MyPageController>(viewer, nameInput, avatarChange);
    });
}

}  // namespace MyPage
