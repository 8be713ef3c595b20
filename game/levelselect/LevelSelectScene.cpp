/*
 * Builds the level select in code: first the backdrop and titles, then the colour row, the tile
 * grid, the page controls and last the corner buttons. The components are added along the way and
 * joined by pointers through their SetSceneData calls, so what they point to is made first. Taps
 * reach the handlers through small lambdas whose subscriptions belong to a component of the scene.
 * The tiles come out blank and hidden; the terminal and the activator fill them.
 */
#include "game/levelselect/LevelSelectScene.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/SharedUi.hpp"
#include "game/levelselect/DifficultyButtonsAnimation.hpp"
#include "game/levelselect/LevelButtons.hpp"
#include "game/levelselect/LevelOnClicks.hpp"
#include "game/levelselect/LevelSelectTerminal.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Theme.hpp"
#include "platform/ui/UiFactory.hpp"

#include <string>

namespace Practice::LevelSelect {

namespace theme = platform::theme;

namespace {

constexpr int Columns = 3;
constexpr float Tile = 300.0f;
constexpr float PaneX = theme::margin;
constexpr float PaneY = 392.0f;
constexpr float PaneWidth = platform::kCanvasWidth - 2 * theme::margin;
// What three tiles leave of the pane's width is split over the two gaps, so the outer columns
// touch the pane's edges.
constexpr float ColumnGap = (PaneWidth - Columns * Tile) / (Columns - 1);
constexpr float RowGap = theme::grid;
constexpr float StarsWidth = 216.0f;
constexpr float StarsHeight = 72.0f;

platform::Text& PlacedText(platform::SceneObject& parent, const char* name, const std::string& text, int size,
                           platform::Color color, float x, float y, float w, float h,
                           platform::TextAnchor anchor = platform::TextAnchor::MiddleCenter)
{
    platform::Text& made = platform::makeText(parent, name, text, size, color, anchor);
    platform::place(made.sceneObject(), x, y, w, h);
    return made;
}

// Pictures do not take part in raycasts, so a tap on an icon or the stars goes to the button
// beneath.
platform::Image& Picture(platform::SceneObject& parent, const char* name, const char* sprite)
{
    platform::Image& image = platform::makeImage(parent, name, sprite);
    image.setRaycastTarget(false);
    return image;
}

// The subscription is tied to the owner. Callers capture a raw pointer to that same owner, so the
// pointer is not used after the owner is gone.
template <class F>
void OnClick(platform::Button& button, platform::Component& owner, F action)
{
    button.onClick().subscribe([action](const platform::Unit&) { action(); }).addTo(owner);
}

platform::Button& IconButton(platform::SceneObject& parent, const char* name, const char* icon, float x, float y,
                             float w, float h)
{
    platform::Button& button = platform::makeButton(parent, name, "", platform::ButtonStyle::Secondary);
    platform::place(button.sceneObject(), x, y, w, h);
    platform::placeCentered(Picture(button.sceneObject(), "Icon", icon).sceneObject(), 96, 96);
    return button;
}

LevelButton& BuildLevelButton(platform::SceneObject& pane, int slot)
{
    platform::SceneObject& holder = pane.createChild("Button" + std::to_string(slot));
    // Slots run left to right, then down: slot 7 is column 7 % 3 = 1, row 7 / 3 = 2. Both are
    // integer operations, done before the cast.
    platform::place(holder, static_cast<float>(slot % Columns) * (Tile + ColumnGap),
                    static_cast<float>(slot / Columns) * (Tile + RowGap), Tile, Tile);

    // Made with makeImage and not Picture, since this image carries the button and has to receive
    // the tap.
    platform::Image& open = platform::makeImage(holder, "Open", "level_tile");
    auto& start = open.sceneObject().addComponent<platform::Button>();
    start.setLook({theme::rgb(0xFFFFFF), theme::rgb(0xC8D6DF), theme::rgb(0xFFFFFF)});
    PlacedText(open.sceneObject(), "Caption", "LEVEL", theme::caption, theme::text_muted, 0, 36, Tile, 48);
    platform::Text& number =
        PlacedText(open.sceneObject(), "Number", "", theme::title, theme::text_on_dark, 0, 84, Tile, 112);
    number.setFontStyle(platform::FontStyle::Bold);
    platform::Image& stars = Picture(open.sceneObject(), "Stars", "stars_row_empty");
    // The row is centred in the tile, (300 - 216) / 2 = 42 from the left, and ends at 204 + 72 =
    // 276, inside the tile's 300.
    platform::place(stars.sceneObject(), (Tile - StarsWidth) / 2, 204, StarsWidth, StarsHeight);
    platform::Image& full = Picture(stars.sceneObject(), "Full", "stars_row_full");
    // The full row lies over the empty one and is cut off horizontally by its fill amount, so two
    // stars uncover two thirds of it.
    full.setType(platform::ImageType::Filled);
    full.setFillMethod(platform::FillMethod::Horizontal);
    full.setFillAmount(0.0f);

    // The locked look has no button of its own, which is what keeps a locked level from starting,
    // as LevelStart does not check.
    platform::Image& locked = Picture(holder, "Locked", "level_tile_locked");
    platform::placeCentered(Picture(locked.sceneObject(), "Lock", "icon_lock").sceneObject(), 96, 96, 0, -24);
    platform::Text& lockedNumber =
        PlacedText(locked.sceneObject(), "Number", "", theme::body, theme::text_muted, 0, 196, Tile, 64);

    auto& button = holder.addComponent<LevelButton>();
    // The values follow the field order of Views: enable, disable, level texts, star image. Both
    // numbers are listed, so the level shows in either look.
    button.SetViews({&open.sceneObject(), &locked.sceneObject(), {&number, &lockedNumber}, &full});
    LevelButton* self = &button;
    OnClick(start, button, [self] { self->LevelStart(); });
    // Shown once the page is filled in, so no tile can be tapped before it shows a level.
    holder.setActive(false);
    return button;
}

}  // namespace

void BuildLevelSelectScene(platform::Scene& scene)
{
    GenericUIParts::BuildSharedUi(scene);
    platform::makeBackground(scene);
    platform::SceneObject& canvas = platform::makeCanvas(scene, "Canvas");

    PlacedText(canvas, "Title", "練習モード", theme::heading, theme::text_on_dark, 0, theme::margin,
               platform::kCanvasWidth, theme::touch_min);
    PlacedText(canvas, "Subtitle", "対戦するレベルを選んでください", theme::caption, theme::text_muted, 0, 168,
               platform::kCanvasWidth, 56);

    platform::SceneObject& colorRow = platform::makePanel(canvas, "ColorRow", theme::row_tint, theme::button_radius);
    platform::place(colorRow, theme::margin, 248, PaneWidth, 120);
    PlacedText(colorRow, "Label", "あなたの石", theme::body, theme::text_on_dark, theme::grid * 2, 0, 400, 120,
               platform::TextAnchor::MiddleLeft);
    platform::Button& colorButton = platform::makeButton(colorRow, "Color", "", platform::ButtonStyle::Secondary);
    // The button ends one grid unit before the row's right edge, and (120 - 96) / 2 = 12 centres
    // it vertically.
    platform::place(colorButton.sceneObject(), PaneWidth - 400 - theme::grid, 12, 400, 96);
    platform::Image& disc = Picture(colorButton.sceneObject(), "Disc", "disc_black");
    platform::place(disc.sceneObject(), theme::grid, 12, 72, 72);
    // The setter sits on the disc itself because it changes the image of its own object.
    auto& colorSetter = disc.sceneObject().addComponent<StoneColorSetter>();
    colorSetter.SetSprites(platform::Sprite("disc_black"), platform::Sprite("disc_white"));
    platform::Text& colorLabel = PlacedText(colorButton.sceneObject(), "Label", "", theme::body, theme::text_on_dark,
                                            120, 0, 260, 96, platform::TextAnchor::MiddleLeft);

    platform::SceneObject& pane = canvas.createChild("Pane");
    // The 4 is the number of rows, 12 tiles over 3 columns. A change of OnePageButtons or Columns
    // needs the same change here and in pageY below.
    platform::place(pane, PaneX, PaneY, PaneWidth, 4 * Tile + 3 * RowGap);
    // The tiles are built before the activator is added, as it gathers them from the pane's
    // children when it is created.
    for (int slot = 0; slot < OnePageButtons; ++slot) BuildLevelButton(pane, slot);
    auto& activator = pane.addComponent<LevelButtonsActivator>();
    // The animation shares the pane's object, so the slide moves the whole grid at once while the
    // title and page buttons stay put.
    auto& animation = pane.addComponent<DifficultyButtonsAnimation>();

    const float pageY = PaneY + 4 * Tile + 3 * RowGap + 36;
    platform::Button& prev = IconButton(canvas, "Prev", "icon_prev", theme::margin, pageY, 216, 144);
    platform::Button& next =
        IconButton(canvas, "Next", "icon_next", platform::kCanvasWidth - theme::margin - 216, pageY, 216, 144);
    // The text leaves 300 free on both sides, which keeps it centred on the canvas between the two
    // page buttons.
    platform::Text& page = PlacedText(canvas, "Page", "", theme::heading, theme::text_on_dark, 300, pageY,
                                      platform::kCanvasWidth - 600, 144);

    platform::SceneObject& system = scene.createObject("LevelSelect");
    auto& clicks = system.addComponent<LevelOnClicks>();
    // The clicks get the buttons and the terminal gets the clicks: a tap goes down this chain and
    // the enabled state comes back along it.
    clicks.SetSceneData(colorSetter, prev, next, &colorLabel);
    auto& terminal = system.addComponent<LevelSelectTerminal>();
    terminal.SetSceneData(activator, animation, clicks, &page);

    LevelOnClicks* handlers = &clicks;
    OnClick(colorButton, clicks, [handlers] { handlers->ColorChange(); });
    OnClick(prev, clicks, [handlers] { handlers->PrevPane(); });
    OnClick(next, clicks, [handlers] { handlers->NextPane(); });
    platform::Button& unlock =
        IconButton(canvas, "UnLockAll", "icon_lock", platform::kCanvasWidth - theme::margin - theme::touch_min,
                   theme::margin, theme::touch_min, theme::touch_min);
    OnClick(unlock, clicks, [handlers] { handlers->UnLockAll(); });

    // Home leads to the title once it exists.
    if (platform::AppContext::current().scenes().hasScene(SceneNames::Top)) {
        platform::Button& home =
            IconButton(canvas, "Home", "icon_home", theme::margin, theme::margin, theme::touch_min, theme::touch_min);
        OnClick(home, clicks, [handlers] { handlers->Home(); });
    }
}

int RegisterLevelSelectScene(platform::SceneManager& scenes)
{
    // Only the builder is handed over here; the scene manager gets it together with the name.
    return scenes.registerScene(SceneNames::LevelSelect, BuildLevelSelectScene);
}

}  // namespace Practice::LevelSelect
