#include "game/viewgame/ViewGameScene.hpp"

#include "game/viewgame/ResultPresenter.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiFactory.hpp"

namespace Result {

namespace theme = platform::theme;

namespace {

constexpr float GraphicSize = 360.0f;
constexpr float ButtonWidth = 456.0f;

platform::Text& Line(platform::SceneObject& parent, const char* name, int size, platform::Color color, float y, float h)
{
    platform::Text& text = platform::makeText(parent, name, "", size, color);
    platform::place(text.sceneObject(), theme::margin, y, platform::kCanvasWidth - 2 * theme::margin, h);
    return text;
}

}  // namespace

void BuildViewGameScene(platform::Scene& scene)
{
    platform::makeBackground(scene);
    platform::SceneObject& canvas = platform::makeCanvas(scene, "Canvas");
    platform::SceneObject& panel = canvas.createChild("Result");
    platform::stretch(panel);

    platform::Image& graphic = platform::makeImage(panel, "Graphic", "result_win");
    platform::place(graphic.sceneObject(), (platform::kCanvasWidth - GraphicSize) / 2, 320, GraphicSize, GraphicSize);
    platform::Text& outcome = Line(panel, "Outcome", theme::title, theme::text_on_dark, 720, 140);
    platform::Text& level = Line(panel, "Level", theme::caption, theme::text_muted, 880, 60);
    platform::Text& myDiscs = Line(panel, "MyDiscs", theme::heading, theme::text_on_dark, 980, 100);
    platform::Text& otherDiscs = Line(panel, "OtherDiscs", theme::heading, theme::text_muted, 1100, 100);
    platform::Text& myLabel = platform::makeText(myDiscs.sceneObject(), "Label", "あなた", theme::body,
                                                 theme::text_on_dark, platform::TextAnchor::MiddleLeft);
    platform::place(myLabel.sceneObject(), 120, 0, 300, 100);
    platform::Text& otherLabel = platform::makeText(otherDiscs.sceneObject(), "Label", "相手", theme::body,
                                                    theme::text_muted, platform::TextAnchor::MiddleLeft);
    platform::place(otherLabel.sceneObject(), 120, 0, 300, 100);

    const float buttonY = platform::kCanvasHeight - theme::margin - 2 * theme::button_height;
    platform::Button& back = platform::makeButton(panel, "Back", "戻る", platform::ButtonStyle::Secondary);
    platform::place(back.sceneObject(), theme::margin, buttonY, ButtonWidth, theme::button_height);
    platform::Button& retry = platform::makeButton(panel, "Retry", "もう一度", platform::ButtonStyle::Primary);
    platform::place(retry.sceneObject(), platform::kCanvasWidth - theme::margin - ButtonWidth, buttonY, ButtonWidth,
                    theme::button_height);

    auto& presenter = panel.addComponent<ResultPresenter>();
    presenter.SetViews({&outcome, &graphic, &myDiscs, &otherDiscs, &level, &back, &retry});
}

int RegisterViewGameScene(platform::SceneManager& scenes)
{
    return scenes.registerScene(ViewGameSceneName, BuildViewGameScene);
}

}  // namespace Result
