/*
 * Asks for the account's name, starting from the stored one if there is one, and repeats until
 * ValidateName accepts the submitted text.
 */
#include "screens/register/RegisterName.hpp"

#include "foundation/LoadScreenController.hpp"
#include "foundation/PrefsKey.hpp"
#include "foundation/StringUtility.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "screens/common/SharedDialogs.hpp"

namespace Register::NameRegister {

void RegisterName::onCreate()
{
    const std::string stored = platform::PhoneStorage::of(context()).preferences().getString(PrefsKey::NameKey, "");
    if (!stored.empty()) _nameField->setText(stored);
    _nameField->setValidator(&StringUtility::ValidatePictureString);
    GenericUIParts::LoadScreenController::SetActive(false);
}

// canBack goes unused and the result is always forward: RegisterFlow queues this step first, where
// there is nothing to go back to.
platform::Task<std::pair<bool, std::string>> RegisterName::Register(bool /*canBack*/, platform::CancellationToken ct)
{
    sceneObject().setActive(true);
    while (true) {
        co_await _submit->nextClick(ct);
        const std::string name = _nameField->text();
        if (ValidateName(name)) {
            sceneObject().setActive(false);
            co_return std::pair<bool, std::string>(true, name);
        }
    }
}

bool RegisterName::ValidateName(const std::string& orderName)
{
    // The second set adds the UTF-8 bytes of the ideographic space U+3000, E3 80 80. The search
    // compares single bytes, so "あ" (E3 81 82) passes on its 81. An empty name gives npos and is
    // refused.
    if (orderName.find_first_not_of(" \t\r\n\v\f") == std::string::npos ||
        orderName.find_first_not_of(" \t\r\n\v\f\xE3\x80\x80") == std::string::npos) {
        Screens::PopUpSingleMenu("Error", BlankName, nullptr, true);
        return false;
    }
    return true;
}

}  // namespace Register::NameRegister
