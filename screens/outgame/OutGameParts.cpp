/*
 * Supplies what the out-of-game screens share: access to the REST client and stored preferences,
 * and builders for the header bar and profile pop-up. The builders hang their objects under the
 * canvas they are given and connect their own buttons, so a caller has no clicks to wire. Layout
 * assumes a canvas 1080 units wide.
 */
#include "screens/outgame/OutGameParts.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/UserProfileView.hpp"
#include "foundation/net/OstrelApi.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Theme.hpp"
#include "platform/ui/UiFactory.hpp"

namespace OutGame {

namespace theme = platform::theme;

std::shared_ptr<Network::Api::OstrelApiAccessor> Api()
{
    // Done before each access, so no screen depends on another having created the client earlier.
    Network::Api::OstrelApiAccessor::CreateWhenInstanceIsNull(
        [] { return std::make_shared<Network::Api::OstrelApi>(); });
    return Network::Api::OstrelApiAccessor::Accessor();
}

platform::PreferencesStore& Prefs(platform::AppContext& context)
{
    return platform::PhoneStorage::of(context).preferences();
}

void BuildHeader(platform::SceneObject& canvas, const std::string& title)
{
    auto& bar = platform::makePanel(canvas, "Header", theme::rgb(0x000000, 0.25f));
    platform::place(bar, 0, 0, 1080, 200);
    auto& text = platform::makeText(bar, "Title", title, theme::heading);
    text.setFontStyle(platform::FontStyle::Bold);
    // The title runs from 200 to 880, leaving 200 on both sides, so it stays centred and clear of
    // the home button, which ends at 168.
    platform::place(text.sceneObject(), 200, 40, 680, 140);
    auto& home = platform::makeButton(bar, "Home", "", platform::ButtonStyle::Secondary);
    platform::place(home.sceneObject(), 48, 56, 120, 120);
    auto& icon = platform::makeImage(home.sceneObject(), "Icon", "icon_home");
    // The icon lies over the button and must not take the touch meant for it.
    icon.setRaycastTarget(false);
    platform::place(icon.sceneObject(), 12, 12, 96, 96);
    // The click handler keeps this plain pointer, so the context has to outlive the button.
    platform::AppContext* context = &canvas.context();
    home.onClick()
        .subscribe([context](platform::Unit) {
            // In an app that has not registered the top scene, the tap does nothing.
            if (context->scenes().hasScene(SceneNames::Top)) context->scenes().loadScene(SceneNames::Top);
        })
        .addTo(home);
}

platform::SceneObject& BuildProfilePopup(platform::SceneObject& canvas)
{
    auto& popup = canvas.createChild("Popup");
    platform::stretch(popup);
    platform::makeDim(popup);
    auto& card = platform::makePanel(popup, "Card", theme::dialog_panel, theme::dialog_radius);
    platform::place(card, (1080 - theme::dialog_width) / 2, 560, theme::dialog_width, 700);
    // Text is inset 40 on each side of the card. The lambda holds the card by reference and is
    // used only while building.
    auto text = [&card](const char* name, float top, int size) -> platform::Text& {
        auto& t = platform::makeText(card, name, "", size, theme::text_on_panel);
        platform::place(t.sceneObject(), 40, top, theme::dialog_width - 80, 100);
        return t;
    };
    GenericUIParts::UserProfileView::Texts texts;
    texts.name = &text("Name", 50, theme::heading);
    texts.name->setFontStyle(platform::FontStyle::Bold);
    texts.battleText = &text("Battles", 190, theme::body);
    texts.winPercent = &text("WinPercent", 300, theme::body);
    texts.rate = &text("Rate", 410, theme::heading);
    auto& close = platform::makeButton(card, "Close", "閉じる", platform::ButtonStyle::Primary);
    platform::place(close.sceneObject(), 200, 550, theme::dialog_width - 400, theme::button_height);
    popup.addComponent<GenericUIParts::UserProfileView>().SetSceneData(texts);
    platform::SceneObject* popupObject = &popup;
    // The handler may keep a plain pointer because the button sits inside the pop-up. Closing only
    // hides the panel, so the same one can be shown again.
    close.onClick().subscribe([popupObject](platform::Unit) { popupObject->setActive(false); }).addTo(close);
    popup.setActive(false);
    return popup;
}

}  // namespace OutGame
