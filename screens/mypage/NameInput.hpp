#pragma once
// The name edit form of My Page: an edit button that opens the field and a send button.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/net/IUserApiAccess.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/InputField.hpp"

namespace MyPage {

class NameInput : public platform::Component {
public:
    static constexpr std::size_t MaxNameLength = 10;  // UTF-16 code units
    static constexpr const char* LengthError = "名前は1~10文字にしてください。";
    static constexpr const char* SameNameError = "変更後の名前が同じです。";
    static constexpr const char* ServerError = "サーバとの通信時にエラーが発生しました。";

    NameInput(platform::InputField& nameInputText, platform::Button& nameEditButton,
              platform::Button& sendRequestButton);

    void Initialize(std::shared_ptr<Network::Api::IUserApiAccess> userApiAccess,
                    std::function<void()> onNameEditTapped);
    // The new name as the server stored it; none when nothing was changed.
    platform::Task<std::optional<std::string>> BootChangeFlow(std::string beforeName, platform::CancellationToken ct);
    void ActivateInput(const std::string& beforeName);
    // Shows the rule's dialog and closes the form when the name is refused.
    bool NameValidate(const std::string& checkTargetName, const std::string& beforeName);
    void ResetUiInNameInputForm();
    platform::Task<std::optional<std::string>> SendNameChangeRequest(std::string toName,
                                                                     platform::CancellationToken ct);
    void Deactivate();

    // Empty, white space only, or longer than the limit.
    static bool IsLengthRefused(const std::string& name);

protected:
    void onCreate() override;

private:
    platform::Ref<platform::InputField> _nameInputText;
    platform::Ref<platform::Button> _nameEditButton;
    platform::Ref<platform::Button> _sendRequestButton;
    std::shared_ptr<Network::Api::IUserApiAccess> _userApiAccess;
};

}  // namespace MyPage
