#pragma once
// The name step: a single-line field (no characters beyond the Basic Multilingual
// Plane) and a submit button. Only a blank name is refused here; the server judges the rest.
#include <string>

#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/InputField.hpp"
#include "screens/register/RegisterSteps.hpp"

namespace Register::NameRegister {

class RegisterName : public platform::Component, public IRegisterName {
public:
    static constexpr const char* BlankName = "名前を入力してください。";

    RegisterName(platform::InputField& nameField, platform::Button& submit) : _nameField(nameField), _submit(submit) {}

    platform::Task<std::pair<bool, std::string>> Register(bool canBack, platform::CancellationToken ct) override;
    static bool ValidateName(const std::string& orderName);

protected:
    void onCreate() override;

private:
    platform::Ref<platform::InputField> _nameField;
    platform::Ref<platform::Button> _submit;
};

}  // namespace Register::NameRegister
