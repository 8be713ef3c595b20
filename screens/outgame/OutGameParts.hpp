#pragma once
// Pieces shared by the out-of-game screens: the REST client (made when the phone has
// none), the stored preferences, and the header bar with its home button.
#include <memory>
#include <string>

#include "foundation/net/OstrelApiAccessor.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/storage/PreferencesStore.hpp"
#include "platform/ui/Button.hpp"

namespace OutGame {

std::shared_ptr<Network::Api::OstrelApiAccessor> Api();
platform::PreferencesStore& Prefs(platform::AppContext& context);
// The screen's title bar; its home button loads "Top" when the app has it.
void BuildHeader(platform::SceneObject& canvas, const std::string& title);
// The pop-up profile panel ("Popup": dim, card, texts, close button); hidden.
platform::SceneObject& BuildProfilePopup(platform::SceneObject& canvas);

}  // namespace OutGame
