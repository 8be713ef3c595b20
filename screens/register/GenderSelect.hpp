#pragma once
// The gender step: one pane per option, a submit button and a back button (shown only
// when the step is not the first). The choice survives hiding and showing the panel.
#include "foundation/Gender.hpp"
#include "platform/reactive/ReactiveProperty.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "screens/register/RegisterSteps.hpp"

namespace Register::GenderSelect {

class GenderSelect : public platform::Component, public IRegisterGender {
public:
    static constexpr const char* GenderNotSelected = "アバターの性別を選択してください。";

    GenderSelect(platform::Button& submit, platform::Button& back, platform::Sprite selectedFrame,
                 platform::Sprite unSelectedFrame)
        : _submit(submit),
          _back(back),
          _selectedFrame(std::move(selectedFrame)),
          _unSelectedFrame(std::move(unSelectedFrame))
    {}

    platform::Task<std::pair<bool, Gender>> Register(bool canBack, platform::CancellationToken ct) override;
    static bool ValidateGender(Gender selectedGender);
    void SetGender(Gender gender) { _selectedGender.setValue(gender); }
    const platform::ReactiveProperty<Gender>& OnSelectedGenderChanged() const { return _selectedGender; }

protected:
    void onCreate() override;

private:
    platform::Ref<platform::Button> _submit;
    platform::Ref<platform::Button> _back;
    platform::Sprite _selectedFrame;
    platform::Sprite _unSelectedFrame;
    platform::ReactiveProperty<Gender> _selectedGender{Gender::UnDefined};
};

// One option: its frame, check mark and line follow the selection; a tap selects it.
class GenderInfoHavePane : public platform::Component {
public:
    GenderInfoHavePane(Gender gender, platform::Image& frame, platform::Image& check, platform::Image& selectLine)
        : _gender(gender), _frame(frame), _check(check), _selectLine(selectLine)
    {}

    void Inject(platform::Sprite selectedFrameSource, platform::Sprite unselectedFrameSource);
    Gender PaneGender() const { return _gender; }

protected:
    void onStart() override;

private:
    platform::Task<void> EventLoop(GenderSelect* eventSendTarget, platform::CancellationToken ct);

    Gender _gender;
    platform::Ref<platform::Image> _frame;
    platform::Ref<platform::Image> _check;
    platform::Ref<platform::Image> _selectLine;
    platform::Sprite _selectedFrameSource;
    platform::Sprite _unselectedFrameSource;
};

}  // namespace Register::GenderSelect
