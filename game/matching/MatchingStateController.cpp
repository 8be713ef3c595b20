/*
 * Keeps the visible view in step with the matching state. onStart subscribes ChangeState to the
 * manager's scene changes and sets the first picture. Each later change hides the view of _state,
 * shows the new one and then records it, so _state has to name the view on screen.
 */
#include "game/matching/MatchingStateController.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "game/matching/MatchingManager.hpp"

namespace Matching {

void MatchingStateController::onStart()
{
    if (MatchingManager* manager = MatchingManager::Instance()) {
        // The handler captures this, so the subscription is tied to the component with addTo.
        manager->OnSceneChanged().subscribe([this](const MatchingState& state) { ChangeState(state); }).addTo(*this);
    }
    for (auto state : {MatchingState::Searching, MatchingState::Found, MatchingState::Missing})
        SetActive(ViewOf(state), false);
    SetActive(ViewOf(MatchingState::Searching), true);
}

void MatchingStateController::ChangeState(MatchingState state)
{
    // Checked before a view is touched, so a throw leaves screen and _state unchanged.
    switch (state) {
    case MatchingState::Searching:
    case MatchingState::Found:
    case MatchingState::Missing:
    case MatchingState::Error: break;
    default: throw ArgumentOutOfRangeError("state", static_cast<std::int64_t>(state));
    }
    // _state begins as Searching, so a first Searching event ends here; onStart has already shown
    // that view.
    if (state == _state) return;
    SetActive(ViewOf(_state), false);
    SetActive(ViewOf(state), true);
    _state = state;
}

platform::SceneObject* MatchingStateController::ViewOf(MatchingState state) const
{
    switch (state) {
    case MatchingState::Searching: return _searchingView.get();
    case MatchingState::Found: return _foundView.get();
    case MatchingState::Missing: return _missingView.get();
    case MatchingState::Error: return nullptr;
    }
    return nullptr;
}

void MatchingStateController::SetActive(platform::SceneObject* view, bool active)
{
    if (view != nullptr) view->setActive(active);
}

}  // namespace Matching
