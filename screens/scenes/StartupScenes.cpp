/*
 * Hands the SceneManager one builder lambda per scene; each lambda receives a Scene and fills it
 * with objects, layout and behaviour components. Small helpers place texts, buttons and step
 * panels on a canvas laid out for a width of 1080, and the Build functions put the four
 * registration steps into one wizard. Components are wired by passing references, pointers or
 * Parts structs at addComponent, so whatever a component is given has to be built before it. All
 * three scenes begin with the shared UI.
 */
#include "screens/scenes/StartupScenes.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/SharedUi.hpp"
#include "foundation/ToggleButton.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Theme.hpp"
#include "platform/ui/UiFactory.hpp"
#include "screens/avatar/AvatarSelect.hpp"
#include "screens/avatar/PaneGenerator.hpp"
#include "screens/boot/AppInactiveProcess.hpp"
#include "screens/boot/BeginGameProcess.hpp"
#include "screens/register/GenderSelect.hpp"
#include "screens/register/RegisterCheck.hpp"
#include "screens/register/RegisterFlow.hpp"
#include "screens/register/RegisterName.hpp"
#include "screens/review/ReviewDialogManager.hpp"
#include "screens/top/SettingSwitches.hpp"
#include "screens/top/TopProcess.hpp"
#include "screens/top/TopSceneButton.hpp"
#include "screens/top/TopViewer.hpp"

namespace Screens {

namespace {

namespace theme = platform::theme;
constexpr float CanvasWidth = 1080.0f;
constexpr float ButtonWidth = 720.0f;
// Shared by the wizard's steps so that the forward button keeps its place from step to step, with
// the back button 160 below it.
constexpr float SubmitTop = 1400.0f;
constexpr float BackTop = 1560.0f;

// top and height are in canvas units. The label spans the canvas less one margin on either side,
// and is returned so that callers can restyle it or hang a component on its object, as the title
// and the version line do.
platform::Text& AddText(platform::SceneObject& parent, const std::string& name, const std::string& text, float top,
                        int size = theme::body, float height = 120.0f)
{
    auto& label = platform::makeText(parent, name, text, size);
    platform::place(label.sceneObject(), theme::margin, top, CanvasWidth - 2 * theme::margin, height);
    return label;
}

platform::Button& AddButton(platform::SceneObject& parent, const std::string& name, const std::string& label, float top,
                            platform::ButtonStyle style = platform::ButtonStyle::Primary)
{
    auto& button = platform::makeButton(parent, name, label, style);
    platform::place(button.sceneObject(), (CanvasWidth - ButtonWidth) / 2, top, ButtonWidth, theme::button_height);
    return button;
}

// The panels all stretch over the same area, so each starts inactive or the steps would be drawn
// over one another. Nothing in the Build functions switches one on.
platform::SceneObject& AddStepPanel(platform::SceneObject& wizard, const std::string& name)
{
    auto& panel = wizard.createChild(name);
    platform::stretch(panel);
    panel.setActive(false);
    return panel;
}

// The pane that covers the screen while the app is in the background.
void AddInputJamming(platform::Scene& scene)
{
    auto& jamming = platform::makeCanvas(scene, "InputJamming", theme::order_popup);
    platform::makeDim(jamming);
    scene.createObject("AppInactiveProcess").addComponent<SetUpApp::AppInactiveProcess>(jamming);
}

void BuildNameStep(platform::SceneObject& wizard)
{
    auto& panel = AddStepPanel(wizard, "Name");
    AddText(panel, "Title", "プレイヤー名を決めてください", 420, theme::heading);
    // Promises the same limit as IsValidPlayerName on the server, which counts UTF-16 units: an
    // emoji from U+10000 up takes two of the ten. A change of the limit has to reach both.
    AddText(panel, "Hint", "1~10文字", 540, theme::caption);
    auto& field = platform::makeInputField(panel, "Field");
    platform::place(field.sceneObject(), 140, 760, 800, 140);
    auto& submit = AddButton(panel, "Submit", "次へ", SubmitTop);
    panel.addComponent<Register::NameRegister::RegisterName>(field, submit);
}

void BuildGenderStep(platform::SceneObject& wizard)
{
    auto& panel = AddStepPanel(wizard, "Gender");
    AddText(panel, "Title", "アバターの性別を選んでください", 420, theme::heading);
    // Two panes 380 wide: the first covers 120 to 500, the second 580 to 960, which leaves 120 at
    // both canvas edges and 80 between them.
    for (const auto& [name, label, gender, picture, left] :
         {std::tuple{"Male", "男性", Gender::Male, "avatar_00", 120.0f},
          std::tuple{"Female", "女性", Gender::Female, "avatar_04", 580.0f}}) {
        auto& pane = panel.createChild(name);
        platform::place(pane, left, 700, 380, 460);
        auto& frame = pane.addComponent<platform::Image>();
        frame.setSprite(platform::Sprite("avatar_frame"));
        pane.addComponent<platform::TapTarget>();
        auto& avatar = platform::makeImage(pane, "Picture", picture);
        // The picture, check and line lie on top of the pane; as raycast targets they could take
        // the tap meant for the pane's TapTarget.
        avatar.setRaycastTarget(false);
        platform::place(avatar.sceneObject(), 40, 30, 300, 300);
        auto& text = platform::makeText(pane, "Text", label);
        platform::place(text.sceneObject(), 0, 350, 380, 80);
        auto& check = platform::makeImage(pane, "Check", "icon_check");
        check.setRaycastTarget(false);
        // Check and line start out disabled, so no gender looks chosen at first;
        // GenderInfoHavePane receives both along with the frame.
        check.setEnabled(false);
        platform::place(check.sceneObject(), 290, 0, 90, 90);
        auto& lineObject = platform::makePanel(pane, "Line", theme::accent, 4);
        auto& lineImage = *lineObject.getComponent<platform::Image>();
        lineImage.setRaycastTarget(false);
        lineImage.setEnabled(false);
        platform::place(lineObject, 40, 440, 300, 12);
        pane.addComponent<Register::GenderSelect::GenderInfoHavePane>(gender, frame, check, lineImage);
    }
    auto& submit = AddButton(panel, "Submit", "次へ", SubmitTop);
    auto& back = AddButton(panel, "Back", "戻る", BackTop, platform::ButtonStyle::Secondary);
    // Selected frame first, plain frame second; both are Sprites, so a swap would still compile.
    // The plain one is the sprite the panes start with.
    panel.addComponent<Register::GenderSelect::GenderSelect>(submit, back, platform::Sprite("avatar_frame_selected"),
                                                             platform::Sprite("avatar_frame"));
}

void BuildAvatarStep(platform::SceneObject& wizard, const Avatar::AvatarOrderTable* table)
{
    // Being constexpr lets the two lambdas below use these without a capture.
    constexpr float Cell = 220.0f;
    constexpr float Gap = 24.0f;
    auto& panel = AddStepPanel(wizard, "Avatar");
    AddText(panel, "Title", "アバターを選んでください", 260, theme::heading);
    auto& grid = panel.createChild("Grid");
    platform::stretch(grid);
    grid.addComponent<Avatar::AvatarSelect::PaneGenerator>(
        [](platform::SceneObject& row, int index) {
            // Four cells and three gaps make 4 * 220 + 3 * 24 = 952, so a row starts at (1080 -
            // 952) / 2 = 64. Each row lies 244 below the last: 440, 684, 928.
            platform::place(row, (CanvasWidth - (4 * Cell + 3 * Gap)) / 2, 440 + index * (Cell + Gap),
                            4 * Cell + 3 * Gap, Cell);
        },
        4,
        [](platform::SceneObject& pane, int index) {
            platform::place(pane, index * (Cell + Gap), 0, Cell, Cell);
            // Both names have to exist below the pane by the time this runs, since the results of
            // find are dereferenced at once.
            platform::place(*pane.find("Picture"), 20, 20, Cell - 40, Cell - 40);
            platform::place(*pane.find("Check"), Cell - 70, 6, 64, 64);
        });
    Avatar::AvatarSelect::AvatarSelect::Parts parts;
    parts.submit = &AddButton(panel, "Submit", "次へ", SubmitTop);
    parts.back = &AddButton(panel, "Back", "戻る", BackTop, platform::ButtonStyle::Secondary);
    panel.addComponent<Avatar::AvatarSelect::AvatarSelect>(std::move(parts), table);
}

void BuildCheckStep(platform::SceneObject& wizard)
{
    auto& panel = AddStepPanel(wizard, "Check");
    Register::RegisterCheck::RegisterCheck::Parts parts;
    // Ask and Done are two views of the same step. Only Ask is active at first; the component gets
    // both as lists next to the buttons, and GameStart sits where Submit was.
    auto& ask = panel.createChild("Ask");
    platform::stretch(ask);
    AddText(ask, "Title", "この内容で登録しますか？", 300, theme::heading);
    auto& avatar = ask.createChild("Avatar");
    platform::place(avatar, 390, 500, 300, 300);
    parts.avatarView = &avatar.addComponent<platform::Image>();
    parts.avatarView->setPreserveAspect(true);
    auto& name = AddText(ask, "Name", "", 860, theme::heading);
    parts.submit = &AddButton(ask, "Submit", "登録する", SubmitTop);
    parts.back = &AddButton(ask, "Back", "戻る", BackTop, platform::ButtonStyle::Secondary);
    auto& done = panel.createChild("Done");
    platform::stretch(done);
    done.setActive(false);
    AddText(done, "Title", "登録が完了しました", 600, theme::heading);
    parts.gameStart = &AddButton(done, "GameStart", "ゲームを始める", SubmitTop);
    parts.askViewObjects = {&ask};
    parts.doneViewObjects = {&done};
    panel.addComponent<Register::RegisterCheck::RegisterCheck>(parts, nullptr);
    name.sceneObject().addComponent<Register::RegisterCheck::NameView>(name);
}

// Builds the shape that the setting switches expect: the ToggleButton on a child, where
// ToggleBelow finds it, and the AudioSource on the same object as SoundControlButton, which looks
// for it there. sound selects the sound switch; otherwise it is the bot switch.
void AddSwitch(platform::SceneObject& parent, const std::string& name, const std::string& label, float left, bool sound)
{
    auto& object = parent.createChild(name);
    platform::place(object, left, 1560, 400, 120);
    auto& text = platform::makeText(object, "Label", label, theme::caption, theme::text_on_dark,
                                    platform::TextAnchor::MiddleLeft);
    platform::place(text.sceneObject(), 0, 0, 260, 120);
    auto& toggle = object.createChild("Toggle");
    platform::place(toggle, 280, 12, 96, 96);
    toggle.addComponent<platform::Image>();
    toggle.addComponent<platform::Button>();
    if (sound) {
        toggle.addComponent<ToggleButton>(platform::Sprite("icon_sound_on"), platform::Sprite("icon_sound_off"));
        object.addComponent<platform::AudioSource>().setClip("tap");
        object.addComponent<Top::SoundControlButton>();
    } else {
        toggle.addComponent<ToggleButton>(platform::Sprite("icon_check"), platform::Sprite("icon_close"));
        object.addComponent<Top::BotControlButton>();
    }
}

}  // namespace

void RegisterBootScene(platform::SceneManager& scenes)
{
    scenes.registerScene(SceneNames::Boot, [](platform::Scene& scene) {
        GenericUIParts::BuildSharedUi(scene);
        // Created in the app's first scene so that the instance is already there when TopProcess
        // asks for it in the Top scene.
        scene.createObject("ReviewDialogManager").addComponent<ReviewDialogManager>();
        scene.createObject("BeginGameProcess").addComponent<PreBoot::BeginGameProcess>();
    });
}

void RegisterRegisterScene(platform::SceneManager& scenes)
{
    scenes.registerScene(SceneNames::Register, [](platform::Scene& scene) {
        GenericUIParts::BuildSharedUi(scene);
        platform::makeBackground(scene);
        const auto* table = &Avatar::AvatarOrderTable::Shared();
        // Registered before the wizard, which reads the avatar list when it is created.
        scene.createObject("RegisterDependency").addComponent<Register::RegisterDependencySingleton>(table);
        auto& wizard = platform::makeCanvas(scene, "Wizard");
        BuildNameStep(wizard);
        BuildGenderStep(wizard);
        BuildAvatarStep(wizard, table);
        BuildCheckStep(wizard);
        // Added last, when all four step panels are already in the wizard.
        wizard.addComponent<Register::RegisterFlow>();
        AddInputJamming(scene);
    });
}

void RegisterTopScene(platform::SceneManager& scenes)
{
    scenes.registerScene(SceneNames::Top, [](platform::Scene& scene) {
        GenericUIParts::BuildSharedUi(scene);
        platform::makeBackground(scene);
        auto& root = platform::makeCanvas(scene, "Top");
        // TopViewer looks this component up in its onStart; without it the My Page button would do
        // nothing.
        root.addComponent<Top::TopProcess>();
        auto& viewer = root.addComponent<Top::TopViewer>();
        auto& logo = platform::makeImage(root, "Logo", "logo_emblem");
        platform::place(logo.sceneObject(), 390, 180, 300, 300);
        AddText(root, "Title", "Ostrel", 500, theme::title, 140).setFontStyle(platform::FontStyle::Bold);
        // Rows step down by 160: 720, 880, 1040 and 1200, which leaves 1360 for My Page. The test
        // for 720 below picks the first row as Primary, so the two numbers have to change
        // together.
        float top = 720;
        for (const auto& [name, label, target] :
             {std::tuple{"Practice", "ひとりで練習", "LevelSelect"}, std::tuple{"Online", "オンライン対戦", "Matching"},
              std::tuple{"Records", "対戦履歴", "RecordSelect"}, std::tuple{"Rankings", "ランキング", "Ranking"}}) {
            AddButton(root, name, label, top,
                      top == 720 ? platform::ButtonStyle::Primary : platform::ButtonStyle::Secondary)
                .sceneObject()
                .addComponent<Top::TopSceneButton>(target);
            top += 160;
        }
        auto& myPage = AddButton(root, "MyPage", "マイページ", top, platform::ButtonStyle::Secondary);
        // A checked reference instead of a raw one, so that a press after the viewer is gone does
        // nothing.
        const platform::Ref<Top::TopViewer> viewerRef(viewer);
        myPage.onClick()
            .subscribe([viewerRef](platform::Unit) {
                if (viewerRef) viewerRef->MyPage();
            })
            .addTo(myPage);
        AddSwitch(root, "Bot", "ボット対戦", 120, false);
        AddSwitch(root, "Sound", "サウンド", 580, true);
        AddText(root, "Version", "", 1780, theme::caption, 80).sceneObject().addComponent<Top::VersionCodeViewer>();
        AddInputJamming(scene);
    });
}

}  // namespace Screens
