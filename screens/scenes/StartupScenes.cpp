#include "screens/scenes/StartupScenes.hpp"

#include "foundation/SharedUi.hpp"
#include "foundation/ToggleButton.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/InputField.hpp"
#include "screens/avatar/AvatarSelect.hpp"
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

platform::Text& AddText(platform::SceneObject& parent, const std::string& name, const std::string& text)
{
    auto& label = parent.createChild(name).addComponent<platform::Text>();
    label.setText(text);
    return label;
}

platform::Button& AddButton(platform::SceneObject& parent, const std::string& name, const std::string& label)
{
    auto& object = parent.createChild(name);
    object.addComponent<platform::Image>();
    auto& button = object.addComponent<platform::Button>();
    AddText(object, "Text", label).setRaycastTarget(false);
    return button;
}

// The pane that covers the screen while the app is in the background.
void AddInputJamming(platform::Scene& scene)
{
    auto& jamming = scene.createObject("InputJamming");
    jamming.addComponent<platform::Image>();
    jamming.addComponent<platform::ModalLayer>();
    scene.createObject("AppInactiveProcess").addComponent<SetUpApp::AppInactiveProcess>(jamming);
}

void BuildNameStep(platform::SceneObject& wizard)
{
    auto& panel = wizard.createChild("Name");
    panel.setActive(false);
    AddText(panel, "Title", "名前を入力してください");
    auto& fieldObject = panel.createChild("Field");
    fieldObject.addComponent<platform::Image>();
    auto& field = fieldObject.addComponent<platform::InputField>();
    auto& submit = AddButton(panel, "Submit", "次へ");
    panel.addComponent<Register::NameRegister::RegisterName>(field, submit);
}

void BuildGenderStep(platform::SceneObject& wizard)
{
    auto& panel = wizard.createChild("Gender");
    panel.setActive(false);
    AddText(panel, "Title", "アバターの性別を選んでください");
    for (const auto& [name, label, gender] :
         {std::tuple{"Male", "男性", Gender::Male}, std::tuple{"Female", "女性", Gender::Female}}) {
        auto& pane = panel.createChild(name);
        auto& frame = pane.addComponent<platform::Image>();
        pane.addComponent<platform::TapTarget>();
        AddText(pane, "Text", label).setRaycastTarget(false);
        auto& check = pane.createChild("Check").addComponent<platform::Image>();
        check.setSprite(platform::Sprite("icon_check"));
        check.setRaycastTarget(false);
        check.setEnabled(false);
        auto& line = pane.createChild("Line").addComponent<platform::Image>();
        line.setRaycastTarget(false);
        line.setEnabled(false);
        pane.addComponent<Register::GenderSelect::GenderInfoHavePane>(gender, frame, check, line);
    }
    auto& submit = AddButton(panel, "Submit", "次へ");
    auto& back = AddButton(panel, "Back", "戻る");
    panel.addComponent<Register::GenderSelect::GenderSelect>(submit, back, platform::Sprite("avatar_frame_selected"),
                                                             platform::Sprite("avatar_frame"));
}

void BuildAvatarStep(platform::SceneObject& wizard, const Avatar::AvatarOrderTable* table)
{
    auto& panel = wizard.createChild("Avatar");
    panel.setActive(false);
    AddText(panel, "Title", "アバターを選んでください");
    Avatar::AvatarSelect::AvatarSelect::Parts parts;
    parts.grid = &panel.createChild("Grid");
    parts.submit = &AddButton(panel, "Submit", "次へ");
    parts.back = &AddButton(panel, "Back", "戻る");
    panel.addComponent<Avatar::AvatarSelect::AvatarSelect>(std::move(parts), table);
}

void BuildCheckStep(platform::SceneObject& wizard)
{
    auto& panel = wizard.createChild("Check");
    panel.setActive(false);
    Register::RegisterCheck::RegisterCheck::Parts parts;
    auto& ask = panel.createChild("Ask");
    AddText(ask, "Title", "この内容で登録しますか？");
    auto& name = AddText(ask, "Name", "");
    parts.avatarView = &ask.createChild("Avatar").addComponent<platform::Image>();
    parts.submit = &AddButton(ask, "Submit", "登録");
    parts.back = &AddButton(ask, "Back", "戻る");
    auto& done = panel.createChild("Done");
    done.setActive(false);
    AddText(done, "Title", "登録が完了しました");
    parts.gameStart = &AddButton(done, "GameStart", "ゲームを始める");
    parts.askViewObjects = {&ask};
    parts.doneViewObjects = {&done};
    panel.addComponent<Register::RegisterCheck::RegisterCheck>(parts, nullptr);
    name.sceneObject().addComponent<Register::RegisterCheck::NameView>(name);
}

void AddSwitch(platform::SceneObject& parent, const std::string& name, const std::string& label, bool sound)
{
    auto& object = parent.createChild(name);
    AddText(object, "Label", label);
    auto& toggle = object.createChild("Toggle");
    toggle.addComponent<platform::Image>();
    toggle.addComponent<platform::Button>();
    toggle.addComponent<ToggleButton>();
    if (sound) {
        object.addComponent<platform::AudioSource>().setClip("tap");
        object.addComponent<Top::SoundControlButton>();
    } else {
        object.addComponent<Top::BotControlButton>();
    }
}

}  // namespace

void RegisterBootScene(platform::SceneManager& scenes)
{
    scenes.registerScene(BootSceneName, [](platform::Scene& scene) {
        GenericUIParts::BuildSharedUi(scene);
        scene.createObject("ReviewDialogManager").addComponent<ReviewDialogManager>();
        scene.createObject("BeginGameProcess").addComponent<PreBoot::BeginGameProcess>();
    });
}

void RegisterRegisterScene(platform::SceneManager& scenes)
{
    scenes.registerScene(RegisterSceneName, [](platform::Scene& scene) {
        GenericUIParts::BuildSharedUi(scene);
        const auto* table = &Avatar::AvatarOrderTable::Shared();
        // Registered before the wizard, which reads the avatar list when it is created.
        scene.createObject("RegisterDependency").addComponent<Register::RegisterDependencySingleton>(table);
        auto& wizard = scene.createObject("Wizard");
        BuildNameStep(wizard);
        BuildGenderStep(wizard);
        BuildAvatarStep(wizard, table);
        BuildCheckStep(wizard);
        wizard.addComponent<Register::RegisterFlow>();
        AddInputJamming(scene);
    });
}

void RegisterTopScene(platform::SceneManager& scenes)
{
    scenes.registerScene(TopSceneName, [](platform::Scene& scene) {
        GenericUIParts::BuildSharedUi(scene);
        auto& root = scene.createObject("Top");
        root.addComponent<Top::TopProcess>();
        auto& viewer = root.addComponent<Top::TopViewer>();
        AddText(root, "Title", "Ostrel");
        for (const auto& [name, label, target] :
             {std::tuple{"Practice", "ひとりで練習", "LevelSelect"}, std::tuple{"Online", "オンライン対戦", "Matching"},
              std::tuple{"Records", "対戦履歴", "RecordSelect"}, std::tuple{"Rankings", "ランキング", "Ranking"}}) {
            AddButton(root, name, label).sceneObject().addComponent<Top::TopSceneButton>(target);
        }
        auto& myPage = AddButton(root, "MyPage", "マイページ");
        const platform::Ref<Top::TopViewer> viewerRef(viewer);
        myPage.onClick()
            .subscribe([viewerRef](platform::Unit) {
                if (viewerRef) viewerRef->MyPage();
            })
            .addTo(myPage);
        AddSwitch(root, "Bot", "ボット対戦", false);
        AddSwitch(root, "Sound", "サウンド", true);
        AddText(root, "Version", "").sceneObject().addComponent<Top::VersionCodeViewer>();
        AddInputJamming(scene);
    });
}

}  // namespace Screens
