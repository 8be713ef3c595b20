/*
 * Runs the name edit form from opening the field to the server's answer. A change flow opens the
 * form, waits for the send button, checks the name locally and only then sends the request.
 * Refusals and failed replies show a dialog and give no name. Initialize must come before a flow,
 * since the request goes through the API object it stores.
 */
#include "screens/mypage/NameInput.hpp"

#include "foundation/LoadScreenController.hpp"
#include "foundation/StringUtility.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/ui/Utf16.hpp"
#include "screens/common/SharedDialogs.hpp"

namespace MyPage {

NameInput::NameInput(platform::InputField& nameInputText, platform::Button& nameEditButton,
                     platform::Button& sendRequestButton)
    : _nameInputText(nameInputText), _nameEditButton(nameEditButton), _sendRequestButton(sendRequestButton)
{}

void NameInput::onCreate()
{
    _nameInputText->setValidator(&StringUtility::ValidatePictureString);
    // The form starts closed, with only the edit button left showing.
    _nameInputText->sceneObject().setActive(false);
    _sendRequestButton->sceneObject().setActive(false);
}

void NameInput::Initialize(std::shared_ptr<Network::Api::IUserApiAccess> userApiAccess,
                           std::function<void()> onNameEditTapped)
{
    _userApiAccess = std::move(userApiAccess);
    // Each call adds another subscription, so a second Initialize would make one tap run both
    // callbacks.
    _nameEditButton->onClick()
        .subscribe([tapped = std::move(onNameEditTapped)](platform::Unit) {
            if (tapped) tapped();
        })
        .addTo(*this);
}

// The old name is taken by value because it is needed again after the wait for the click, when a
// caller's string might be gone.
platform::Task<std::optional<std::string>> NameInput::BootChangeFlow(std::string beforeName,
                                                                     platform::CancellationToken ct)
{
    ActivateInput(beforeName);
    co_await _sendRequestButton->nextClick(ct);
    GenericUIParts::LoadScreenController::SetActive(true);
    _nameInputText->deactivate();
    const std::string name = _nameInputText->text();
    // A refusal has already shown its dialog and closed the form, so nothing more is needed here.
    if (!NameValidate(name, beforeName)) co_return std::nullopt;
    std::optional<std::string> result = co_await SendNameChangeRequest(name, ct);
    // Reached for a failed reply as well as a good one, so either way the edit button returns.
    ResetUiInNameInputForm();
    co_return result;
}

void NameInput::ActivateInput(const std::string& beforeName)
{
    _nameInputText->setText(beforeName);
    _nameInputText->sceneObject().setActive(true);
    _nameInputText->activate();
    _sendRequestButton->sceneObject().setActive(true);
    _nameEditButton->sceneObject().setActive(false);
}

bool NameInput::IsLengthRefused(const std::string& name)
{
    // The second test catches the full-width space U+3000, which takes several bytes in UTF-8 and
    // cannot be matched as one char. An empty name finds nothing and counts as blank.
    const bool blank = name.find_first_not_of(" \t\r\n\v\f") == std::string::npos ||
        platform::toUtf16(name).find_first_not_of(u" \t\r\n\v\f\u3000") == std::u16string::npos;
    // A character outside the Basic Multilingual Plane counts as two units: five of them make 10
    // and pass, six make 12 and are refused.
    return blank || platform::utf16Length(name) > MaxNameLength;
}

bool NameInput::NameValidate(const std::string& checkTargetName, const std::string& beforeName)
{
    const char* refusal = nullptr;
    // Length is tested first, so an unchanged name that is also too long gets the length message.
    if (IsLengthRefused(checkTargetName)) {
        refusal = LengthError;
    } else if (checkTargetName == beforeName) {
        refusal = SameNameError;
    }
    if (refusal == nullptr) return true;
    Screens::PopUpSingleMenu("Error", refusal, nullptr, true);
    ResetUiInNameInputForm();
    return false;
}

void NameInput::ResetUiInNameInputForm()
{
    _nameInputText->deactivate();
    _nameInputText->sceneObject().setActive(false);
    _sendRequestButton->sceneObject().setActive(false);
    _nameEditButton->sceneObject().setActive(true);
}

platform::Task<std::optional<std::string>> NameInput::SendNameChangeRequest(std::string toName,
                                                                            platform::CancellationToken ct)
{
    const auto response = co_await _userApiAccess->ChangeName(toName, std::nullopt, std::nullopt, ct);
    // The data is tested before the status, so the name read at the end is reached only when data
    // exists.
    if (!response.receiveData()) {
        Screens::PopUpSingleMenu("Error", ServerError, nullptr, true);
        co_return std::nullopt;
    }
    if (!response.IsSucceed()) {
        Screens::PopUpSingleMenu("Error", LengthError, nullptr, true);
        co_return std::nullopt;
    }
    co_return response.receiveData()->name;
}

void NameInput::Deactivate()
{
    _nameEditButton->setInteractable(false);
}

}  // namespace MyPage
