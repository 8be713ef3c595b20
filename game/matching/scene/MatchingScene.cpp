/*
 * Builds the matching screen in code and registers the builder under the scene's name. Three
 * full-size views share one canvas, and their buttons all act through a single MatchingUserInput.
 * The builder hides none of the views; MatchingStateController does that when it starts.
 * Components that need the finished views or the countdown digit are therefore added last.
 */
#include "game/matching/scene/MatchingScene.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/AvatarViews.hpp"
#include "foundation/LoadScreenController.hpp"
#include "foundation/NumberSprites.hpp"
#include "foundation/SharedUi.hpp"
#include "foundation/UserProfileView.hpp"
#include "game/matching/MatchingFailureView.hpp"
#include "game/matching/MatchingInfoView.hpp"
#include "game/matching/MatchingManager.hpp"
#include "game/matching/MatchingStateController.hpp"
#include "game/matching/MatchingUserInput.hpp"
#include "game/matching/TimeSecondView.hpp"
#include "game/settings/GameEnvironment.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Theme.hpp"
#include "platform/ui/UiFactory.hpp"

#include <cmath>
#include <numbers>
#include <string>

namespace Matching::Scene {

namespace theme = platform::theme;

namespace {

constexpr float Width = platform::kCanvasWidth;
constexpr float CardWidth = Width - 2 * theme::margin;
constexpr float BackY = 1640.0f;
constexpr float WideButton = 640.0f;

// x and w default to the full canvas width, so a text inside a narrower parent passes its own
// width, as the card's lines do with CardWidth.
platform::Text& PlacedText(platform::SceneObject& parent, const char* name, const std::string& text, int size,
                           platform::Color color, float y, float h, float x = 0, float w = Width)
{
    platform::Text& made = platform::makeText(parent, name, text, size, color);
    platform::place(made.sceneObject(), x, y, w, h);
    return made;
}

// Stretched over the canvas, so the children of each view share the canvas coordinates and BackY
// means the same height in both views that use it.
platform::SceneObject& View(platform::SceneObject& canvas, const char* name)
{
    platform::SceneObject& view = canvas.createChild(name);
    platform::stretch(view);
    return view;
}

// Centres the button across the canvas and ties the click subscription to owner, so the action is
// not called once owner is gone.
template <class F>
platform::Button& ActionButton(platform::SceneObject& parent, const char* name, const char* label,
                               platform::ButtonStyle style, float y, platform::Component& owner, F action)
{
    platform::Button& button = platform::makeButton(parent, name, label, style);
    platform::place(button.sceneObject(), (Width - WideButton) / 2, y, WideButton, theme::button_height);
    button.onClick().subscribe([action](const platform::Unit&) { action(); }).addTo(owner);
    return button;
}

// Twelve dots round a ring, brightening one after another.
void BuildRing(platform::SceneObject& parent, float y)
{
    constexpr float size = 240.0f;
    constexpr float dot = 36.0f;
    platform::SceneObject& ring = parent.createChild("Ring");
    platform::place(ring, (Width - size) / 2, y, size, size);
    ring.addComponent<GenericUIParts::LoadingSpinner>();
    // Half the dot is taken off so the dots stay inside the square: (240 - 36) / 2 = 102, and 102
    // plus a dot's own 18 reaches the edge at 120.
    const float radius = (size - dot) / 2;
    for (int i = 0; i < GenericUIParts::LoadingSpinner::Dots; ++i) {
        // Twelve dots stand 30 degrees apart. Dot 0 gets the offset (0, -102) and dot 3 gets (102,
        // 0).
        const double angle = 2 * std::numbers::pi * i / GenericUIParts::LoadingSpinner::Dots;
        // A corner radius of half the side makes the square panel round.
        platform::SceneObject& spot = platform::makePanel(ring, "Dot" + std::to_string(i), theme::accent, dot / 2);
        platform::placeCentered(spot, dot, dot, static_cast<float>(radius * std::sin(angle)),
                                static_cast<float>(-radius * std::cos(angle)));
    }
}

void BuildSearching(platform::SceneObject& view, MatchingUserInput& input)
{
    BuildRing(view, 620);
    PlacedText(view, "Message", "対戦相手を探しています", theme::heading, theme::text_on_dark, 960, 100);
    PlacedText(view, "Hint", "見つかるまでしばらくお待ちください", theme::caption, theme::text_muted, 1070, 60);
    // The button's action keeps this pointer, and the same component owns the subscription, so the
    // two end together.
    MatchingUserInput* handler = &input;
    ActionButton(view, "Back", "タイトルに戻る", platform::ButtonStyle::Secondary, BackY, input,
                 [handler] { handler->GoTop(); });
}

// secondView is an output: the digit is made here, but the manager that drives it is added only
// after all the views exist.
void BuildFound(platform::SceneObject& view, MatchingUserInput& input, TimeSecondView*& secondView)
{
    PlacedText(view, "Message", "対戦相手が見つかりました", theme::heading, theme::win, 240, 100);

    platform::SceneObject& card = platform::makePanel(view, "Card", theme::secondary, theme::dialog_radius);
    platform::place(card, theme::margin, 380, CardWidth, 740);
    platform::Image& frame = platform::makeImage(card, "AvatarFrame", "avatar_frame");
    frame.setRaycastTarget(false);
    platform::place(frame.sceneObject(), (CardWidth - 300) / 2, 48, 300, 300);
    platform::Image& avatar = platform::makeImage(frame.sceneObject(), "Avatar", "");
    avatar.setRaycastTarget(false);
    // The inset centres the avatar in its frame: 34 + 232 + 34 = 300.
    platform::place(avatar.sceneObject(), 34, 34, 232, 232);

    // The texts start empty and are handed to the profile view by pointer. Their places are
    // relative to the card: the last line ends at 612 + 80 = 692, which leaves 48 of the 740 below
    // it, the same gap as above the avatar frame.
    GenericUIParts::UserProfileView::Texts texts;
    texts.name = &PlacedText(card, "Name", "", theme::heading, theme::text_on_dark, 372, 96, 0, CardWidth);
    texts.name->setFontStyle(platform::FontStyle::Bold);
    texts.battleText = &PlacedText(card, "Battles", "", theme::body, theme::text_muted, 476, 64, 0, CardWidth);
    texts.winPercent = &PlacedText(card, "WinPercent", "", theme::body, theme::text_muted, 544, 64, 0, CardWidth);
    texts.rate = &PlacedText(card, "Rate", "", theme::heading, theme::accent, 612, 80, 0, CardWidth);
    card.addComponent<GenericUIParts::UserProfileView>().SetSceneData(texts);
    card.addComponent<Avatar::SimpleAvatarView>().SetSceneData(Avatar::AvatarOrderTable::Shared(), avatar, false);
    card.addComponent<MatchingInfoView>();

    PlacedText(view, "Starting", "まもなく対戦開始", theme::body, theme::text_on_dark, 1160, 72);
    // digit_3 is only the picture before the first Output. TimeSecondView remembers -1 at first,
    // so even an opening 3 sets the sprite.
    platform::Image& digit = platform::makeImage(view, "Count", "digit_3");
    digit.setRaycastTarget(false);
    platform::place(digit.sceneObject(), (Width - 200) / 2, 1250, 200, 280);
    auto& seconds = digit.sceneObject().addComponent<TimeSecondView>();
    seconds.SetSceneData(NumberSprites::Digits(), digit);
    secondView = &seconds;

    MatchingUserInput* handler = &input;
    ActionButton(view, "Back", "タイトルに戻る", platform::ButtonStyle::Secondary, BackY, input,
                 [handler] { handler->GoTop(); });
}

void BuildMissing(platform::SceneObject& view, MatchingUserInput& input)
{
    PlacedText(view, "Title", "対戦相手と接続できませんでした", theme::heading, theme::text_on_dark, 640, 100);
    // Starts empty for the failure view to fill. Wrapping works against the card's width, so a
    // long message breaks within the margins.
    platform::Text& message =
        PlacedText(view, "Message", "", theme::body, theme::text_muted, 780, 200, theme::margin, CardWidth);
    message.setWrap(true);
    view.addComponent<MatchingFailureView>().SetSceneData(message);
    MatchingUserInput* handler = &input;
    ActionButton(view, "ReMatch", "もう一度探す", platform::ButtonStyle::Primary, 1280, input,
                 [handler] { handler->ReMatch(); });
    ActionButton(view, "Back", "タイトルに戻る", platform::ButtonStyle::Secondary, 1440, input,
                 [handler] { handler->GoTop(); });
}

}  // namespace

void BuildMatchingScene(platform::Scene& scene)
{
    GenericUIParts::BuildSharedUi(scene);
    platform::makeBackground(scene);
    platform::SceneObject& canvas = platform::makeCanvas(scene, "Canvas");
    PlacedText(canvas, "Title", "オンライン対戦", theme::heading, theme::text_on_dark, theme::margin, theme::touch_min)
        .setFontStyle(platform::FontStyle::Bold);

    platform::SceneObject& system = scene.createObject("Matching");
    // Made before the views, because their buttons need it both as handler and as owner of the
    // subscriptions. The buttons have no effect until Initialize gives it the manager.
    auto& input = system.addComponent<MatchingUserInput>();

    platform::SceneObject& searching = View(canvas, "Searching");
    BuildSearching(searching, input);
    platform::SceneObject& found = View(canvas, "Found");
    TimeSecondView* secondView = nullptr;
    // Has to run before the manager's SetSceneData below, which would otherwise receive a null
    // digit view.
    BuildFound(found, input, secondView);
    platform::SceneObject& missing = View(canvas, "Missing");
    BuildMissing(missing, input);

    system.addComponent<MatchingStateController>().SetSceneData(&searching, &found, &missing);
    // The game environment must already exist here, as its resources supply the bot percentages.
    system.addComponent<MatchingManager>().SetSceneData(
        MatchingManager::DefaultTimeOutSecond, secondView,
        SetUpApp::GameEnvironment::instance()->ResourcesPack().BotPercentSettings());
}

int RegisterMatchingScene(platform::SceneManager& scenes)
{
    // Passes the builder itself, so registering creates no objects.
    return scenes.registerScene(SceneNames::Matching, BuildMatchingScene);
}

}  // namespace Matching::Scene
