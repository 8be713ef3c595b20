#pragma once
// Shows the matching screen's view of the state matchmaking is in: the search,
// the opponent found, the opponent missing. An error shows none of them (its
// dialog does the talking).

#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/runtime/SceneObject.hpp"

#include <cstdint>

namespace Matching {

class MatchingStateController : public platform::Component {
public:
    enum class MatchingState : std::int32_t { Searching = 0, Found = 1, Missing = 2, Error = 3 };

    // Each view may be absent.
    void SetSceneData(platform::SceneObject* searchingView, platform::SceneObject* foundView,
                      platform::SceneObject* missingView)
    {
        _searchingView = platform::Ref<platform::SceneObject>(searchingView);
        _foundView = platform::Ref<platform::SceneObject>(foundView);
        _missingView = platform::Ref<platform::SceneObject>(missingView);
    }

    // ArgumentOutOfRangeError for a value outside the four states.
    void ChangeState(MatchingState state);
    MatchingState State() const { return _state; }

protected:
    void onStart() override;

private:
    // Null for Error, which has no view.
    platform::SceneObject* ViewOf(MatchingState state) const;
    static void SetActive(platform::SceneObject* view, bool active);

    MatchingState _state = MatchingState::Searching;
    platform::Ref<platform::SceneObject> _searchingView;
    platform::Ref<platform::SceneObject> _foundView;
    platform::Ref<platform::SceneObject> _missingView;
};

}  // namespace Matching
