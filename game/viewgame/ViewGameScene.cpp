/*
 * Builds the replay scene in code: banners, board and step controls on one canvas, and the result
 * popup on a second canvas ordered as a popup. The builders return references to what they make,
 * and later steps wire these together: the banners go to the controls, and the result's views are
 * gathered into one struct for the viewer. The presenter's switch opens the board view, whose
 * click observer goes back to the presenter. The objects looked up at start, the panel and the HUD
 * control, are in place before the singleton and its entry component are added. The scene manager
 * receives BuildViewGameScene as the builder for the scene's name.
 */
#include "game/viewgame/ViewGameScene.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/InvisibleGraphic.hpp"
#include "game/hud/PlayerStateView.hpp"
#include "game/viewboard/GridAppliers.hpp"
#include "game/viewgame/ButtonState.hpp"
#include "game/viewgame/GaugeIncrementer.hpp"
#include "game/viewgame/RateView.hpp"
#include "game/viewgame/ResultMenus.hpp"
#include "game/viewgame/ResultPresenter.hpp"
#include "game/viewgame/ResultViewer.hpp"
#include "game/viewgame/ShowBoard.hpp"
#include "game/viewgame/ViewGameHandOff.hpp"
#include "game/viewgame/ViewGameSingleton.hpp"
#include "game/viewgame/ViewGameUi.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Theme.hpp"
#include "platform/ui/UiFactory.hpp"

#include <array>
#include <string>

namespace ViewGame {

namespace theme = platform::theme;
using GameMain::UI::PlayerStateView::PlayerStateViewer;

namespace {

// Half of the width the board leaves over, which centres it on the canvas.
constexpr float BoardLeft = (platform::kCanvasWidth - theme::board_size) / 2.0f;
constexpr float BannerY = 232.0f;
// Two banners share the width between the side margins with one grid step between them, so the
// right one ends exactly one margin from the canvas edge.
constexpr float BannerWidth = (platform::kCanvasWidth - 2 * theme::margin - theme::grid) / 2.0f;
constexpr float BannerHeight = 220.0f;
// Measured from the board's lower edge, so the controls and the board view's hint move along when
// the board's place or size changes.
constexpr float ControlsY = theme::board_top + theme::board_size + 48.0f;
constexpr float StepButtonWidth = 216.0f;
constexpr float StepButtonHeight = 144.0f;
constexpr float CardWidth = theme::dialog_width;
constexpr float CardHeight = 1200.0f;
constexpr float CardY = 48.0f;
constexpr float CardPad = 48.0f;
// The card's width less its padding on both sides, 96 in all; the score panel and full-width menu
// buttons use it too.
constexpr float MenuWidth = CardWidth - 2 * CardPad;
// Passed to the gauge that holds the menu guard in place. A longer time keeps the menus out of
// reach longer after the result appears.
constexpr float MenuGuardSeconds = 0.5f;

// Text too long for its box ends in an ellipsis instead of running over its neighbours, which
// matters for opponent names of unknown length. Positions are relative to the parent, with y
// growing downwards.
platform::Text& PlacedText(platform::SceneObject& parent, const char* name, const std::string& text, int size,
                           platform::Color color, platform::TextAnchor anchor, float x, float y, float w, float h)
{
    platform::Text& made = platform::makeText(parent, name, text, size, color, anchor);
    made.setOverflow(platform::TextOverflow::Ellipsis);
    platform::place(made.sceneObject(), x, y, w, h);
    return made;
}

// Images made here ignore taps, so a decoration never takes a press meant for something beneath
// it. A picture that must react needs its raycast target switched on again or a separate object to
// catch the tap.
platform::Image& PlacedImage(platform::SceneObject& parent, const char* name, const char* sprite, float x, float y,
                             float w, float h)
{
    platform::Image& image = platform::makeImage(parent, name, sprite);
    image.setRaycastTarget(false);
    platform::place(image.sceneObject(), x, y, w, h);
    return image;
}

// Builds one side's banner and joins its parts under a single viewer. The texts start empty and
// the disc starts black merely as a placeholder; the real name, count and colour arrive through
// the viewer.
PlayerStateViewer& BuildBanner(platform::SceneObject& canvas, const char* name, float x)
{
    platform::SceneObject& banner = platform::makePanel(canvas, name, theme::secondary, theme::button_radius);
    platform::place(banner, x, BannerY, BannerWidth, BannerHeight);
    platform::Image& color = PlacedImage(banner, "Color", "disc_black", theme::grid, 32, 88, 88);
    // The name starts at 136, past the disc, and its width of BannerWidth - 160 ends it 24 short
    // of the banner's right edge.
    platform::Text& nameText = PlacedText(banner, "Name", "", theme::body, theme::text_on_dark,
                                          platform::TextAnchor::MiddleLeft, 136, 32, BannerWidth - 160, 88);
    platform::Text& count = PlacedText(banner, "Count", "", theme::heading, theme::text_on_dark,
                                       platform::TextAnchor::MiddleRight, theme::grid, 124, BannerWidth - 48, 80);
    auto& countViewer = banner.addComponent<GameMain::UI::PlayerStateView::StoneCountViewer>();
    countViewer.SetView(&count);
    auto& nameViewer = banner.addComponent<GameMain::UI::PlayerStateView::NameViewer>();
    nameViewer.SetView(&nameText);
    auto& colorViewer = banner.addComponent<GameMain::UI::PlayerStateView::MyColorViewer>();
    // Gets both sprites up front, so one banner can serve a player of either colour.
    colorViewer.SetView(&color, platform::Sprite("disc_black"), platform::Sprite("disc_white"));
    auto& viewer = banner.addComponent<PlayerStateViewer>();
    // The list is positional: count, name and colour take the second to fourth places, and the
    // null ones are parts this banner does without. Moving an entry would hand a viewer to the
    // wrong slot.
    viewer.SetViews({nullptr, &countViewer, &nameViewer, &colorViewer, nullptr, nullptr, nullptr});
    return viewer;
}

// Lays out the board from back to front and builds the appliers from the inside out: eight cells
// make a line, eight lines make the board. Each level needs the one below it finished before it
// can be set.
void BuildBoard(platform::SceneObject& canvas)
{
    // The shadow reaches 40 past the board on all sides, so its corner moves out by 40 while its
    // size grows by 80. The frame below uses the same sum with its own radius.
    const float shadow = 40.0f;
    PlacedImage(canvas, "BoardShadow", "board_shadow", BoardLeft - shadow, theme::board_top - shadow,
                theme::board_size + 2 * shadow, theme::board_size + 2 * shadow);
    const float frame = theme::board_frame_radius;
    PlacedImage(canvas, "BoardFrame", "board_frame", BoardLeft - frame, theme::board_top - frame,
                theme::board_size + 2 * frame, theme::board_size + 2 * frame);
    platform::Image& boardImage =
        PlacedImage(canvas, "Board", "board", BoardLeft, theme::board_top, theme::board_size, theme::board_size);
    platform::SceneObject& board = boardImage.sceneObject();

    std::array<Board::GridAppliers::LineGridApplier*, 8> lines{};
    for (int y = 0; y < 8; ++y) {
        std::array<Board::GridAppliers::GridApplier*, 8> cells{};
        for (int x = 0; x < 8; ++x) {
            // Names follow board notation, with the column letter first: x = 2, y = 3 gives "c4".
            const std::string name{static_cast<char>('a' + x), static_cast<char>('1' + y)};
            platform::SceneObject& cell = board.createChild(name);
            platform::place(cell, x * theme::board_cell, y * theme::board_cell, theme::board_cell, theme::board_cell);
            // The disc is made before the mark so that the mark of the last move lies on top of
            // it.
            platform::Image& stone = platform::makeImage(cell, "Stone", "disc_black");
            stone.setRaycastTarget(false);
            platform::placeCentered(stone.sceneObject(), theme::disc_size, theme::disc_size);
            platform::Image& mark = platform::makeImage(cell, "LastMove", "mark_last");
            mark.setRaycastTarget(false);
            platform::placeCentered(mark.sceneObject(), theme::last_move_mark_size * 1.5f,
                                    theme::last_move_mark_size * 1.5f);
            auto& grid = cell.addComponent<Board::GridAppliers::GridApplier>();
            grid.SetViews(stone, mark.sceneObject());
            cells[static_cast<std::size_t>(x)] = &grid;
        }
        // The row object only carries the line's component. The cells are children of the board
        // itself, which is why their positions count from the board's corner and not from a row.
        auto& line =
            board.createChild("Row" + std::to_string(y + 1)).addComponent<Board::GridAppliers::LineGridApplier>();
        line.SetGrids(cells);
        lines[static_cast<std::size_t>(y)] = &line;
    }
    board.addComponent<Board::GridAppliers::BoardGridApplier>().SetLines(lines);
}

// The button has no label; a 96 by 96 icon sits in its centre. The icon ignores taps so that the
// button beneath receives them.
platform::Button& IconButton(platform::SceneObject& parent, const char* name, const char* icon, float x, float y,
                             float w, float h, platform::ButtonStyle style = platform::ButtonStyle::Secondary)
{
    platform::Button& button = platform::makeButton(parent, name, "", style);
    platform::place(button.sceneObject(), x, y, w, h);
    platform::Image& image = platform::makeImage(button.sceneObject(), "Icon", icon);
    image.setRaycastTarget(false);
    platform::placeCentered(image.sceneObject(), 96, 96);
    return button;
}

void BuildControls(platform::SceneObject& canvas, PlayerStateViewer& left, PlayerStateViewer& right)
{
    platform::SceneObject& controls = canvas.createChild("Controls");
    // HandOverFinishedGame looks this component up in the scene and passes it to the result
    // presenter.
    controls.addComponent<UI::HudControl>();
    // The heading of the replay; the board view shows its own in its place.
    PlacedText(controls, "Title", "リプレイ", theme::heading, theme::text_on_dark, platform::TextAnchor::MiddleCenter,
               0, theme::margin, platform::kCanvasWidth, theme::touch_min);
    platform::Button& back =
        IconButton(controls, "Return", "icon_back", theme::margin, theme::margin, theme::touch_min, theme::touch_min);

    // The number and its label form one centred counter. Within its 400 width the number is
    // right-aligned up to 248 and the label starts at 264, so 16 stay between them and a growing
    // number extends to the left, away from the label.
    const float counterWidth = 400.0f;
    const float counterX = (platform::kCanvasWidth - counterWidth) / 2;
    platform::Text& total =
        PlacedText(controls, "TurnLabel", "手目", theme::caption, theme::text_muted, platform::TextAnchor::MiddleLeft,
                   counterX + counterWidth / 2 + 64, ControlsY + 16, 240, 72);
    platform::Text& turn =
        PlacedText(controls, "Turn", "0", theme::heading, theme::text_on_dark, platform::TextAnchor::MiddleRight,
                   counterX, ControlsY, counterWidth / 2 + 48, 96);

    const float rowY = ControlsY + 120.0f;
    // Four buttons leave three gaps. The buttons take 864, and what remains between the margins is
    // split by 3, so the last button ends one margin from the right edge.
    const float gap = (platform::kCanvasWidth - 2 * theme::margin - 4 * StepButtonWidth) / 3;
    std::array<platform::Button*, 4> steps{};
    const std::array<const char*, 4> names{"First", "Prev", "Next", "Last"};
    const std::array<const char*, 4> icons{"icon_first", "icon_prev", "icon_next", "icon_last"};
    // Prev and Next, at 1 and 2, are the primary pair in the middle; the jumps to either end stay
    // secondary.
    for (std::size_t i = 0; i < 4; ++i)
        steps[i] =
            &IconButton(controls, names[i], icons[i], theme::margin + static_cast<float>(i) * (StepButtonWidth + gap),
                        rowY, StepButtonWidth, StepButtonHeight,
                        i == 1 || i == 2 ? platform::ButtonStyle::Primary : platform::ButtonStyle::Secondary);
    auto& buttons = controls.addComponent<UI::ViewControlButtons>();
    // The order here differs from the order on screen: Prev comes before First, then Next and
    // Last. Passing the array straight through would swap the two backward buttons.
    buttons.SetButtons({steps[1], steps[0], steps[2], steps[3], &turn, &total});
    controls.addComponent<UI::ViewGameUiInject>().SetViews(left, right, back);
}

// Makes a menu button whose click calls the given member of the receiver, so both menus share one
// set of responses. Exactly one state component is added: NextLevelButton when nextLevel is true,
// PlaneButton otherwise.
platform::Button& MenuButton(platform::SceneObject& menu, const char* name, const char* label, float x, float y,
                             float w, platform::ButtonStyle style, Result::ResultUserResponseReceiver& receiver,
                             void (Result::ResultUserResponseReceiver::*response)(), bool nextLevel = false)
{
    platform::Button& button = platform::makeButton(menu, name, label, style);
    platform::place(button.sceneObject(), x, y, w, theme::button_height);
    Result::ResultUserResponseReceiver* target = &receiver;
    // The handler keeps a pointer to the receiver, and the subscription is attached to that same
    // receiver, so the two belong together. Attaching it to another object could leave the handler
    // pointing at a receiver already gone.
    button.onClick().subscribe([target, response](const platform::Unit&) { (target->*response)(); }).addTo(receiver);
    if (nextLevel) {
        button.sceneObject().addComponent<Result::ButtonState::NextLevelButton>();
    } else {
        button.sceneObject().addComponent<Result::ButtonState::PlaneButton>();
    }
    return button;
}

// The three outcomes lie on the same spot at the top of the card, and ResultViewer shows one of
// them. The graphic ends at 224 and the label runs from 228 to 338, inside the height of 340.
platform::SceneObject& Outcome(platform::SceneObject& card, const char* name, const char* sprite, const char* label,
                               platform::Color color)
{
    platform::SceneObject& outcome = card.createChild(name);
    platform::place(outcome, 0, 0, CardWidth, 340);
    PlacedImage(outcome, "Graphic", sprite, (CardWidth - 200) / 2, 24, 200, 200);
    platform::Text& text = PlacedText(outcome, "Text", label, theme::title, color, platform::TextAnchor::MiddleCenter,
                                      0, 228, CardWidth, 110);
    text.setFontStyle(platform::FontStyle::Bold);
    return outcome;
}

// The final position with its own heading; a tap on the board closes it (through its
// receiver) while the presenter brings the result back on the same tap.
Result::ShowBoard::ClickObserver& BuildBoardView(platform::SceneObject& root, Result::ResultPresenter& presenter)
{
    platform::SceneObject& view = root.createChild("BoardView");
    PlacedText(view, "Heading", "最終盤面", theme::heading, theme::text_on_dark, platform::TextAnchor::MiddleCenter, 0,
               theme::margin, platform::kCanvasWidth, theme::touch_min);
    PlacedText(view, "Hint", "盤面をタップすると結果に戻ります", theme::caption, theme::text_muted,
               platform::TextAnchor::MiddleCenter, 0, ControlsY, platform::kCanvasWidth, 72);
    // The guard spans just the board's square, so a tap elsewhere does not close the view. The
    // invisible graphic gives the tap something to hit without covering the discs.
    platform::SceneObject& guard = view.createChild("InputGuard");
    platform::place(guard, BoardLeft, theme::board_top, theme::board_size, theme::board_size);
    guard.addComponent<InvisibleGraphic>();
    auto& inputGuard = guard.addComponent<Result::ShowBoard::ClickObserver>();
    auto& receiver = view.addComponent<Result::ShowBoard::ShowBoardUserResponseReceiver>();
    Result::ShowBoard::ShowBoardUserResponseReceiver* target = &receiver;
    inputGuard.OnClick().subscribe([target](const platform::Unit&) { target->Hide(); }).addTo(receiver);
    // Following must happen here and not in onCreate: the pane is hidden on the next line and is
    // created only when first shown, and it is this subscription that shows it.
    view.addComponent<Result::ShowBoard::ShowBoardPresenter>().Follow(presenter.OnSwitchPaneActive());
    view.setActive(false);
    // The presenter needs the same observer, because one tap both closes this pane and brings the
    // result back.
    return inputGuard;
}

// Covers the menus while its gauge fills, so a tap meant for the board in the game's
// last moments cannot pick a choice the moment the result appears.
void BuildMenuGuard(platform::SceneObject& card, float top, float bottom)
{
    platform::SceneObject& guard = card.createChild("MenuGuard");
    // Starts two grid steps above the menus, and the height grows by the same amount, so the lower
    // edge still falls exactly on bottom.
    platform::place(guard, 0, top - 2 * theme::grid, CardWidth, bottom - top + 2 * theme::grid);
    guard.addComponent<InvisibleGraphic>();
    platform::Image& gauge = *platform::makePanel(guard, "Gauge", theme::accent).getComponent<platform::Image>();
    // The gauge is only a display; the invisible graphic on the guard behind it is what catches
    // the taps.
    gauge.setRaycastTarget(false);
    gauge.setType(platform::ImageType::Filled);
    gauge.setFillMethod(platform::FillMethod::Horizontal);
    platform::place(gauge.sceneObject(), CardPad, 0, MenuWidth, 8);
    platform::SceneObject* self = &guard;
    // When the gauge is done, the guard switches itself off and uncovers the menu beneath. Without
    // this action the buttons would stay blocked.
    guard.addComponent<Result::ButtonState::GaugeIncrementer>().SetSceneData(gauge, MenuGuardSeconds,
                                                                             [self] { self->setActive(false); });
}

// Builds the popup canvas from the presenter down to the menus. Most of the work is filling one
// Views struct, so a new element takes effect only once its pointer is stored there before the
// struct is handed over at the end.
void BuildResult(platform::Scene& scene)
{
    platform::SceneObject& root = platform::makeCanvas(scene, "Result", theme::order_popup);
    // The presenter has to exist before the board view, which subscribes to its switch while being
    // built.
    auto& presenter = root.addComponent<Result::ResultPresenter>();
    auto& receiver = root.addComponent<Result::ResultUserResponseReceiver>();
    Result::ShowBoard::ClickObserver& inputGuard = BuildBoardView(root, presenter);

    platform::SceneObject& display = root.createChild("Display");
    auto& viewer = display.addComponent<Result::View::ResultViewer>();
    platform::makeDim(display);
    const float border = 6.0f;
    // The frame is a panel 6 larger than the card on all sides and is made first, so only a thin
    // rim shows. Its corner radius grows by the same 6 to keep the rim even around the corners.
    platform::SceneObject& frame =
        platform::makePanel(display, "Frame", theme::secondary, theme::dialog_radius + border);
    platform::place(frame, (platform::kCanvasWidth - CardWidth) / 2 - border, CardY - border, CardWidth + 2 * border,
                    CardHeight + 2 * border);
    platform::SceneObject& card = platform::makePanel(display, "Card", theme::background_top, theme::dialog_radius);
    platform::place(card, (platform::kCanvasWidth - CardWidth) / 2, CardY, CardWidth, CardHeight);

    Result::View::ResultViewer::Views views;
    views.winGraphic = &Outcome(card, "Win", "result_win", "勝ち", theme::win);
    views.loseGraphic = &Outcome(card, "Lose", "result_lose", "負け", theme::lose);
    views.evenGraphic = &Outcome(card, "Draw", "result_draw", "引き分け", theme::draw);

    // The panel behind the scores runs from 344 to 520, below the outcome, which ends at 340, and
    // above the info area at 540.
    const float scoreY = 352.0f;
    platform::SceneObject& scores = platform::makePanel(card, "Scores", theme::row_tint, theme::button_radius);
    platform::place(scores, CardPad, scoreY - 8, MenuWidth, 176);
    // The disc sprites here are placeholders; ResultViewer sets both from the user's colour when a
    // result is output.
    views.myColor = &PlacedImage(card, "MyColor", "disc_black", CardPad + 24, scoreY + 8, 96, 96);
    views.myCount = &PlacedText(card, "MyCount", "", theme::heading, theme::text_on_dark,
                                platform::TextAnchor::MiddleLeft, CardPad + 136, scoreY, 240, 112);
    PlacedText(card, "Versus", "vs", theme::caption, theme::text_muted, platform::TextAnchor::MiddleCenter,
               (CardWidth - 120) / 2, scoreY, 120, 112);
    // Mirrors the own side: the own count starts 184 from the card's left edge, and this one ends
    // 184 from the right, with its text aligned to that end.
    views.otherCount =
        &PlacedText(card, "OtherCount", "", theme::heading, theme::text_on_dark, platform::TextAnchor::MiddleRight,
                    CardWidth - CardPad - 136 - 240, scoreY, 240, 112);
    views.otherColor =
        &PlacedImage(card, "OtherColor", "disc_white", CardWidth - CardPad - 24 - 96, scoreY + 8, 96, 96);
    PlacedText(card, "MyName", "あなた", theme::caption, theme::text_muted, platform::TextAnchor::MiddleLeft,
               CardPad + 24, scoreY + 112, 320, 52);
    views.otherName =
        &PlacedText(card, "OtherName", "", theme::caption, theme::text_muted, platform::TextAnchor::MiddleRight,
                    CardWidth - CardPad - 24 - 360, scoreY + 112, 360, 52);

    // The practice line and the rating share this area, 200 high, down to 740. A practice result
    // hides the rating and a match result hides the practice line; showing both would print one
    // over the other.
    const float infoY = 540.0f;
    platform::SceneObject& practice = card.createChild("Practice");
    platform::place(practice, 0, infoY, CardWidth, 200);
    views.practiceInfo = &practice;
    views.levelText = &PlacedText(practice, "Level", "", theme::body, theme::text_on_dark,
                                  platform::TextAnchor::MiddleCenter, 0, 0, CardWidth, 56);
    platform::Image& stars = PlacedImage(practice, "Stars", "stars_row_empty", (CardWidth - 288) / 2, 60, 288, 96);
    // The full row lies over the empty one and is revealed from the side by its fill amount, which
    // ResultViewer sets to the share of stars earned. At 0 only the empty row is seen.
    platform::Image& fullStars = platform::makeImage(stars.sceneObject(), "Full", "stars_row_full");
    fullStars.setRaycastTarget(false);
    fullStars.setType(platform::ImageType::Filled);
    fullStars.setFillMethod(platform::FillMethod::Horizontal);
    views.starImage = &fullStars;
    views.unlockText = &PlacedText(practice, "Unlock", "", theme::caption, theme::win,
                                   platform::TextAnchor::MiddleCenter, 0, 152, CardWidth, 52);

    platform::SceneObject& rate = card.createChild("Rate");
    platform::place(rate, 0, infoY, CardWidth, 200);
    PlacedText(rate, "Label", "レート", theme::caption, theme::text_muted, platform::TextAnchor::MiddleCenter, 0, 0,
               CardWidth, 52);
    const float rateY = 72.0f;
    platform::Text& before = PlacedText(rate, "Before", "", theme::heading, theme::text_muted,
                                        platform::TextAnchor::MiddleCenter, 120, rateY, 260, 100);
    PlacedText(rate, "Arrow", "→", theme::heading, theme::text_muted, platform::TextAnchor::MiddleCenter,
               (CardWidth - 120) / 2, rateY, 120, 100);
    platform::Text& after = PlacedText(rate, "After", "", theme::heading, theme::text_on_dark,
                                       platform::TextAnchor::MiddleCenter, CardWidth - 120 - 260, rateY, 260, 100);
    after.setFontStyle(platform::FontStyle::Bold);
    // Shares the column of the new rating and sits directly above it: from 8 to 72, where the
    // rating begins.
    platform::Text& change = PlacedText(rate, "Change", "", theme::body, theme::win, platform::TextAnchor::MiddleCenter,
                                        CardWidth - 120 - 260, rateY - 64, 260, 64);
    // The new rating grows or shrinks about its centre, and the change flies onto that centre.
    for (platform::Text* text : {&after, &change}) {
        // Moving the pivot alone would shift the box by half its size, so the position is moved by
        // that half first and the text stays where it was. For the new rating's 260 by 100 box
        // that is 130 across and 50 down.
        platform::RectTransform& rect = platform::rectOf(text->sceneObject());
        rect.anchoredPosition = {rect.anchoredPosition.x + rect.sizeDelta.x / 2,
                                 rect.anchoredPosition.y + rect.sizeDelta.y / 2};
        rect.pivot = {0.5f, 0.5f};
    }
    auto& rateView = rate.addComponent<Result::View::RateView>();
    rateView.SetTexts(before, after, change);
    views.rateView = &rateView;

    const float menuY = 768.0f;
    const float rowGap = theme::button_height + theme::grid;
    // Three buttons leave two gaps and two buttons leave one, so either kind of row fills the
    // menu's full width.
    const float third = (MenuWidth - 2 * theme::grid) / 3;
    const float half = (MenuWidth - theme::grid) / 2;
    using platform::ButtonStyle;

    platform::SceneObject& single = card.createChild("SingleMenu");
    using Receiver = Result::ResultUserResponseReceiver;
    // The one button made with nextLevel true. Its reference goes to the pane below, through which
    // ResultViewer switches it on or off.
    platform::Button& next = MenuButton(single, "Next", "次のレベルへ", CardPad, menuY, MenuWidth, ButtonStyle::Primary,
                                        receiver, &Receiver::NextLevel, true);
    MenuButton(single, "Retry", "もう一度", CardPad, menuY + rowGap, third, ButtonStyle::Secondary, receiver,
               &Receiver::ReMatch);
    MenuButton(single, "Replay", "リプレイ", CardPad + third + theme::grid, menuY + rowGap, third,
               ButtonStyle::Secondary, receiver, &Receiver::RecordPlay);
    MenuButton(single, "Board", "盤面", CardPad + 2 * (third + theme::grid), menuY + rowGap, third,
               ButtonStyle::Secondary, receiver, &Receiver::ShowBoard);
    MenuButton(single, "LevelSelect", "レベル選択", CardPad, menuY + 2 * rowGap, MenuWidth, ButtonStyle::Secondary,
               receiver, &Receiver::LevelSelect);
    single.addComponent<Result::ButtonState::ButtonActivator>();
    auto& singleMenu = single.addComponent<Result::View::SingleMenuPane>();
    singleMenu.SetNextButton(next);
    views.singleMenuPane = &singleMenu;

    // Uses the same three row positions as the practice menu, so a single guard fits whichever of
    // the two is showing.
    platform::SceneObject& pvp = card.createChild("PvpMenu");
    MenuButton(pvp, "ReMatch", "もう一度対戦", CardPad, menuY, MenuWidth, ButtonStyle::Primary, receiver,
               &Receiver::ReMatch);
    MenuButton(pvp, "Replay", "リプレイ", CardPad, menuY + rowGap, half, ButtonStyle::Secondary, receiver,
               &Receiver::RecordPlay);
    MenuButton(pvp, "Board", "盤面", CardPad + half + theme::grid, menuY + rowGap, half, ButtonStyle::Secondary,
               receiver, &Receiver::ShowBoard);
    MenuButton(pvp, "Home", "ホーム", CardPad, menuY + 2 * rowGap, MenuWidth, ButtonStyle::Secondary, receiver,
               &Receiver::Home);
    pvp.addComponent<Result::ButtonState::ButtonActivator>();
    views.pvpMenu = &pvp;
    // Hidden until ActivateControlButton picks a menu by mode; both lie on the same spot.
    pvp.setActive(false);
    // Made after both menus so that it lies over them. The bottom is the top of the third row plus
    // one button height.
    BuildMenuGuard(card, menuY, menuY + 2 * rowGap + theme::button_height);

    // SetViews takes the struct by value, so it must come after the last pointer is filled in; a
    // later change to views would not reach the viewer.
    viewer.SetViews(views);
    presenter.SetViews({&viewer, &inputGuard});
}

}  // namespace

void BuildViewGameScene(platform::Scene& scene)
{
    platform::makeBackground(scene);
    platform::SceneObject& canvas = platform::makeCanvas(scene, "Canvas");
    // The banners are built before the controls, which take both by reference and inject them into
    // the replay's UI.
    PlayerStateViewer& left = BuildBanner(canvas, "LeftBanner", theme::margin);
    PlayerStateViewer& right = BuildBanner(canvas, "RightBanner", theme::margin + BannerWidth + theme::grid);
    BuildBoard(canvas);
    BuildControls(canvas, left, right);
    BuildResult(scene);

    // The root object has no visuals. Its entry component covers a scene opened without a
    // hand-over, using the singleton beside it and the result presenter built above.
    platform::SceneObject& system = scene.createObject("ViewGameSingleton");
    system.addComponent<ViewGameSingleton>();
    system.addComponent<ViewGameEntry>();
}

// Hands over the function, not a built scene, and passes on the number registerScene returns.
int RegisterViewGameScene(platform::SceneManager& scenes)
{
    return scenes.registerScene(SceneNames::ViewGame, BuildViewGameScene);
}

}  // namespace ViewGame
