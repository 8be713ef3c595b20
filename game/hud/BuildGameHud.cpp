/*
 * Builds the object tree of the game's HUD under the canvas and wires it to the scene's
 * GameSingleton. The two player panels come first, then the level label, the pause button and the
 * overlay with its two panes. Widgets are made before the components that hold pointers to them,
 * and each component gets its scene data once its widgets exist. Button clicks then run to the
 * panes, while TurnUiViewer and UiManage drive the panels. The overlay's container is returned as
 * the interface through which give up is switched.
 */
#include "game/hud/BuildGameHud.hpp"

#include "game/core/GameSingleton.hpp"
#include "game/hud/PausePanes.hpp"
#include "game/hud/PlayerStateView.hpp"
#include "game/hud/TurnUiViewer.hpp"
#include "game/hud/UiManage.hpp"
#include "game/settings/GameSettings.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiFactory.hpp"

#include <stdexcept>

namespace GameMain::UI {

namespace theme = platform::theme;
using PlayerStateView::PlayerStateViewer;

namespace {

constexpr float PanelX = theme::margin;
constexpr float PanelWidth = platform::kCanvasWidth - 2 * theme::margin;
constexpr float PanelHeight = 280.0f;
// y grows downward: the opponent's panel spans 200 to 200 + 280 = 480, so theme::board_top must
// not be less than 480 or the panel runs into the board.
constexpr float OtherPanelY = 200.0f;
// Hangs from the board's lower edge with a gap of 40, so the user's panel moves along when the
// board's place or size in the theme changes.
constexpr float MyPanelY = theme::board_top + theme::board_size + 40.0f;
constexpr float AvatarSize = 140.0f;
constexpr float PaneButtonWidth = 720.0f;

// The label starts empty and is filled later through the viewers. Text wider than its box ends in
// an ellipsis, so a long name does not run into the clock.
platform::Text& PanelText(platform::SceneObject& parent, const char* name, int size, platform::Color color,
                          platform::TextAnchor anchor, float x, float y, float w, float h)
{
    platform::Text& text = platform::makeText(parent, name, "", size, color, anchor);
    text.setOverflow(platform::TextOverflow::Ellipsis);
    platform::place(text.sceneObject(), x, y, w, h);
    return text;
}

// Both sides use the same layout and differ just in name and y. Child positions are relative to
// the panel. The viewer returned holds plain pointers to the children, so these must live as long
// as it is used.
PlayerStateViewer& BuildPlayerPanel(platform::SceneObject& hud, const char* name, float y)
{
    platform::SceneObject& panel = hud.createChild(name);
    platform::place(panel, PanelX, y, PanelWidth, PanelHeight);
    // Larger than the back plate by turn_outline on each side, hence the negative offset and the
    // doubled extra size: what shows around the plate is an even rim.
    platform::SceneObject& outline = platform::makePanel(panel, "Outline", theme::accent, theme::button_radius + 6.0f);
    platform::place(outline, -theme::turn_outline, -theme::turn_outline, PanelWidth + 2 * theme::turn_outline,
                    PanelHeight + 2 * theme::turn_outline);
    platform::SceneObject& back = platform::makePanel(panel, "Back", theme::secondary, theme::button_radius);
    platform::place(back, 0, 0, PanelWidth, PanelHeight);

    platform::Image& avatarImage = platform::makeImage(panel, "Avatar", "");
    // Centred vertically: (280 - 140) / 2 leaves 70 above and below the picture.
    platform::place(avatarImage.sceneObject(), theme::grid, (PanelHeight - AvatarSize) / 2, AvatarSize, AvatarSize);
    auto& avatar = avatarImage.sceneObject().addComponent<Avatar::SimpleAvatarView>();
    avatar.SetSceneData(Avatar::AvatarOrderTable::Shared(), avatarImage, false);
    // One grid step left of the avatar and one to its right. The rows beside it run from 24 to 104
    // for the name, 104 to 160 for the rating, and 176 to 248 for the disc and its count.
    const float textX = theme::grid * 2 + AvatarSize;
    platform::Text& nameText = PanelText(panel, "Name", theme::body, theme::text_on_dark,
                                         platform::TextAnchor::MiddleLeft, textX, 24, 500, 80);
    platform::Text& rate = PanelText(panel, "Rate", theme::caption, theme::text_muted, platform::TextAnchor::MiddleLeft,
                                     textX, 104, 300, 56);
    platform::Image& color = platform::makeImage(panel, "Color", "disc_black");
    platform::place(color.sceneObject(), textX, 176, 72, 72);
    // The offset of 96 is the disc mark's width of 72 plus a gap of 24.
    platform::Text& count = PanelText(panel, "Count", theme::body, theme::text_on_dark,
                                      platform::TextAnchor::MiddleLeft, textX + 96, 176, 200, 72);
    // Right-aligned in a box that ends 24 before the panel's right edge, so the last digit keeps
    // its place when the minutes gain a digit.
    platform::Text& time = PanelText(panel, "Time", theme::heading, theme::text_on_dark,
                                     platform::TextAnchor::MiddleRight, PanelWidth - 24 - 280, 24, 280, 100);

    auto& timeViewer = panel.addComponent<PlayerStateView::TimeViewer>();
    timeViewer.SetView(&time);
    auto& countViewer = panel.addComponent<PlayerStateView::StoneCountViewer>();
    countViewer.SetView(&count);
    auto& nameViewer = panel.addComponent<PlayerStateView::NameViewer>();
    nameViewer.SetView(&nameText);
    auto& colorViewer = panel.addComponent<PlayerStateView::MyColorViewer>();
    // The image was made with the black disc and keeps it until a Black or White value arrives,
    // since the viewer ignores None and Undefined.
    colorViewer.SetView(&color, platform::Sprite("disc_black"), platform::Sprite("disc_white"));
    auto& viewer = panel.addComponent<PlayerStateViewer>();
    // The braces fill Views by position, so this order must match the struct's fields. The first
    // four have getters that dereference without a check and must not be null.
    viewer.SetViews({&timeViewer, &countViewer, &nameViewer, &colorViewer, &avatar, &outline, &rate});
    // Neither side is marked until the first ShowTurn call.
    outline.setActive(false);
    return viewer;
}

platform::Button& PaneButton(platform::SceneObject& pane, const char* name, const char* label,
                             platform::ButtonStyle style, float y)
{
    platform::Button& button = platform::makeButton(pane, name, label, style);
    platform::place(button.sceneObject(), (theme::dialog_width - PaneButtonWidth) / 2, y, PaneButtonWidth,
                    theme::button_height);
    return button;
}

// The height follows from the button count. The title ends at 48 + 96 = 144 and the first button
// starts at 176; with rows of button_height plus two grid steps, the space under the last button
// is 24 plus two grid steps for whatever count is passed.
platform::SceneObject& PanePanel(platform::SceneObject& container, const char* name, int buttons)
{
    const float height = 200.0f + buttons * (theme::button_height + theme::grid * 2);
    platform::SceneObject& pane = platform::makePanel(container, name, theme::dialog_panel, theme::dialog_radius);
    platform::placeCentered(pane, theme::dialog_width, height);
    platform::Text& title = platform::makeText(pane, "Title", "ポーズ", theme::heading, theme::text_on_panel);
    platform::place(title.sceneObject(), 0, 48, theme::dialog_width, 96);
    return pane;
}

// The subscription is tied to the owner, which in the calls below is the same component the action
// points to, so a click should not outlive its target.
template <class F>
void OnClick(platform::Button& button, platform::Component& owner, F action)
{
    button.onClick().subscribe([action](const platform::Unit&) { action(); }).addTo(owner);
}

}  // namespace

IPausePaneContainer* BuildGameHud(platform::SceneObject& canvasRoot)
{
    auto* root = canvasRoot.scene().findObjectOfType<GameSingleton>(true);
    // Checked before the first child is created, so a failed call leaves the canvas unchanged.
    if (root == nullptr) throw std::logic_error("BuildGameHud: the scene has no GameSingleton");

    platform::SceneObject& hud = canvasRoot.createChild("Hud");
    platform::stretch(hud);

    PlayerStateViewer& otherState = BuildPlayerPanel(hud, "OtherState", OtherPanelY);
    PlayerStateViewer& myState = BuildPlayerPanel(hud, "MyState", MyPanelY);
    // A child of the opponent's panel, 24 from its right and lower edges, so it moves with that
    // panel.
    platform::Image& thinking = platform::makeImage(otherState.sceneObject(), "Thinking", "thinking");
    platform::place(thinking.sceneObject(), PanelWidth - 24 - 120, PanelHeight - 24 - 40, 120, 40);

    const auto settings = Settings::GameSettings::Instance();
    // Made in both modes; the pause container hides it when the mode is not Single.
    platform::Text& level =
        platform::makeText(hud, "LevelLabel", "Level " + std::to_string(settings->AiParam().level()), theme::heading,
                           theme::text_on_dark, platform::TextAnchor::MiddleLeft);
    platform::place(level.sceneObject(), theme::margin, theme::margin, 600, 120);

    platform::SceneObject& pauseHost = hud.createChild("PauseButtons");
    platform::stretch(pauseHost);
    platform::Button& pause = platform::makeButton(pauseHost, "Pause", "", platform::ButtonStyle::Secondary);
    platform::place(pause.sceneObject(), platform::kCanvasWidth - theme::margin - theme::touch_min, theme::margin,
                    theme::touch_min, theme::touch_min);
    platform::Image& icon = platform::makeImage(pause.sceneObject(), "Icon", "icon_pause");
    // The icon lies on top of the button and must not catch the taps meant for it.
    icon.setRaycastTarget(false);
    platform::placeCentered(icon.sceneObject(), 96, 96);

    platform::SceneObject& overlay = hud.createChild("PausePane");
    platform::stretch(overlay);
    platform::makeDim(overlay);
    auto& container = overlay.addComponent<PausePaneContainer>();

    // The 3 sizes the pane and must equal the number of PaneButton calls for it; the same goes for
    // the 2 of the match pane.
    platform::SceneObject& singleObject = PanePanel(overlay, "Single", 3);
    auto& singlePane = singleObject.addComponent<SinglePausePane>();
    const float firstButtonY = 176.0f;
    const float step = theme::button_height + theme::grid * 2;
    auto& resumeSingle =
        PaneButton(singleObject, "Resume", "ゲームに戻る", platform::ButtonStyle::Primary, firstButtonY);
    auto& restart =
        PaneButton(singleObject, "Restart", "最初からやり直す", platform::ButtonStyle::Secondary, firstButtonY + step);
    auto& levelSelect = PaneButton(singleObject, "LevelSelect", "レベル選択へ", platform::ButtonStyle::Secondary,
                                   firstButtonY + 2 * step);

    platform::SceneObject& pvpObject = PanePanel(overlay, "Pvp", 2);
    auto& pvpPane = pvpObject.addComponent<PvpPausePane>();
    auto& resumePvp = PaneButton(pvpObject, "Resume", "ゲームに戻る", platform::ButtonStyle::Primary, firstButtonY);
    auto& giveUp = PaneButton(pvpObject, "GiveUp", "投了する", platform::ButtonStyle::Secondary, firstButtonY + step);

    singlePane.SetSceneData(root, &container);
    pvpPane.SetSceneData(root, &container, &giveUp);
    // The first list is shown in a match only, the second in practice only. The lookup relies on
    // the name "Rate" given in BuildPlayerPanel, and the container uses the elements without a
    // null check, so a rename has to be made in both places.
    container.SetSceneData(root, &singlePane, &pvpPane,
                           {otherState.sceneObject().find("Rate"), myState.sceneObject().find("Rate")},
                           {&level.sceneObject()});
    // The click actions outlive this function, so they capture copies of these pointers and not
    // references to its locals.
    SinglePausePane* single = &singlePane;
    PvpPausePane* pvp = &pvpPane;
    PausePaneContainer* panes = &container;
    OnClick(resumeSingle, singlePane, [single] { single->Resume(); });
    OnClick(restart, singlePane, [single] { single->Restart(); });
    OnClick(levelSelect, singlePane, [single] { single->LevelSelect(); });
    OnClick(resumePvp, pvpPane, [pvp] { pvp->Resume(); });
    OnClick(giveUp, pvpPane, [pvp] { pvp->GiveUp(); });
    // This can be a plain request to open: SetActive itself refuses once the game is over.
    OnClick(pause, container, [panes] { panes->SetActive(true); });

    auto& turn = hud.addComponent<TurnUiViewer>();
    // The user's panel goes before the opponent's here, the reverse of the order in which they
    // were built. Both have the same type, so a swap would compile and mark the wrong side.
    turn.SetSceneData(root, &thinking.sceneObject(), &myState, &otherState);
    auto& manage = hud.addComponent<UiManage>();
    manage.SetSceneData(root, &turn, &myState, &otherState, &pauseHost);
    return &container;
}

}  // namespace GameMain::UI
