/*
 * Builds the rankings scene in code: shared parts, header, two tabs, a masked scroll list, an
 * error text and the profile pop-up. Objects come first and the components that drive them after,
 * since those take references to finished parts. The behaviour added to the canvas at the end ties
 * together the pane that draws, the control over the tabs and the profile view.
 */
#include "screens/ranking/RankingScene.hpp"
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
#include "screens/ranking/RankingBehaviour.hpp"

namespace Ranking {

namespace {
namespace theme = platform::theme;
// Every rank the top request asks for gets a line.
constexpr int BannerBufferCount = RankingBehaviour::DefaultTopLoadRange;
}  // namespace

void RegisterRankingScene(platform::SceneManager& scenes)
{
    // The builder captures nothing, so no state is carried from one build of the scene to the
    // next.
    scenes.registerScene(SceneNames::Ranking, [](platform::Scene& scene) {
        GenericUIParts::BuildSharedUi(scene);
        platform::makeBackground(scene);
        auto& canvas = platform::makeCanvas(scene, "Canvas");
        OutGame::BuildHeader(canvas, "ランキング");

        auto& tabs = canvas.createChild("Tabs");
        platform::place(tabs, theme::margin, 232, 1080 - 2 * theme::margin, theme::button_height);
        // The tab of the list on show cannot be pressed; it is drawn as the chosen one.
        const platform::ButtonLook tabLook{theme::secondary, theme::secondary_pressed, theme::primary};
        auto& top = platform::makeButton(tabs, "Top", "トップ", platform::ButtonStyle::Secondary);
        top.setLook(tabLook);
        platform::place(top.sceneObject(), 0, 0, 480, theme::button_height);
        auto& around = platform::makeButton(tabs, "Around", "自分の周辺", platform::ButtonStyle::Secondary);
        around.setLook(tabLook);
        // Measured from the left edge of the tab row: row width minus the tab's own 480, which
        // puts the tab flush with the right margin.
        platform::place(around.sceneObject(), 1080 - 2 * theme::margin - 480, 0, 480, theme::button_height);
        auto& control = tabs.addComponent<View::ViewTypeControl>(top, around);

        auto& list = canvas.createChild("List");
        platform::place(list, theme::margin, 384, 1080 - 2 * theme::margin, 1488);
        list.addComponent<platform::RectMask>();
        auto& view = list.addComponent<platform::ScrollView>();
        auto& content = list.createChild("Content");
        view.setContent(content);
        // A child of the canvas and not of the list, so the message neither scrolls with the lines
        // nor falls under the list's mask. It starts empty.
        auto& error = platform::makeText(canvas, "Error", "", theme::body);
        error.setWrap(true);
        platform::place(error.sceneObject(), theme::margin, 800, 1080 - 2 * theme::margin, 300);
        auto& pane = list.addComponent<View::RankingPane>(view, content, error, BannerBufferCount);

        auto& popup = OutGame::BuildProfilePopup(canvas);
        // The pop-up has to carry a UserProfileView, because the pointer found is dereferenced on
        // the spot.
        canvas.addComponent<RankingBehaviour>(pane, control, *popup.getComponent<GenericUIParts::UserProfileView>());
    });
}

}  // namespace Ranking
