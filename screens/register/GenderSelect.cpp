/*
 * Shows the gender panel and waits until the user submits a choice or goes back. The choice sits
 * in one reactive property on the panel: a tap on a pane writes it through SetGender, and each
 * pane's subscription redraws that pane from the new value. Register reads the same property on
 * submit, so what the panes show and what is returned agree.
 */
#include "screens/register/GenderSelect.hpp"

#include "platform/runtime/SceneObject.hpp"
#include "platform/task/DestroyToken.hpp"
#include "platform/task/WhenAny.hpp"
#include "screens/common/SharedDialogs.hpp"

namespace Register::GenderSelect {

// On creation, parents first: every pane has its frames before it starts and draws.
void GenderSelect::onCreate()
{
    for (auto* pane : getComponentsInChildren<GenderInfoHavePane>(true)) pane->Inject(_selectedFrame, _unSelectedFrame);
}

platform::Task<std::pair<bool, Gender>> GenderSelect::Register(bool canBack, platform::CancellationToken ct)
{
    sceneObject().setActive(true);
    _back->sceneObject().setActive(canBack);
    while (true) {
        // The index follows the argument order: 0 is submit, 1 is back. A refused submit starts a
        // new round with the panel still open.
        const std::size_t pressed = co_await platform::whenAny(_submit->nextClick(ct), _back->nextClick(ct));
        if (pressed == 1) {
            sceneObject().setActive(false);
            co_return std::pair<bool, Gender>(false, Gender::UnDefined);
        }
        if (ValidateGender(_selectedGender.value())) {
            sceneObject().setActive(false);
            co_return std::pair<bool, Gender>(true, _selectedGender.value());
        }
    }
}

bool GenderSelect::ValidateGender(Gender selectedGender)
{
    if (selectedGender != Gender::UnDefined) return true;
    Screens::PopUpSingleMenu("Error", GenderNotSelected, nullptr, true);
    return false;
}

void GenderInfoHavePane::Inject(platform::Sprite selectedFrameSource, platform::Sprite unselectedFrameSource)
{
    _selectedFrameSource = std::move(selectedFrameSource);
    _unselectedFrameSource = std::move(unselectedFrameSource);
}

void GenderInfoHavePane::onStart()
{
    auto* target = getComponentInParent<GenderSelect>(true);
    if (target == nullptr) return;
    target->OnSelectedGenderChanged()
        .subscribe([this](const Gender& value) {
            // Each pane compares for itself, so a change of gender clears the old pane and marks
            // the new one without either knowing the other.
            const bool selected = value == _gender;
            _frame->setSprite(selected ? _selectedFrameSource : _unselectedFrameSource);
            _check->setEnabled(selected);
            _selectLine->setEnabled(selected);
        })
        .addTo(*this);
    EventLoop(target, platform::cancellationTokenOnDestroy(*this)).forget();
}

platform::Task<void> GenderInfoHavePane::EventLoop(GenderSelect* eventSendTarget, platform::CancellationToken ct)
{
    auto* tap = getComponent<platform::TapTarget>();
    // A pane without a tap target still follows the selection but cannot set it.
    if (tap == nullptr) co_return;
    while (!ct.isCancellationRequested()) {
        co_await tap->nextTap(ct);
        eventSendTarget->SetGender(_gender);
    }
}

}  // namespace Register::GenderSelect
