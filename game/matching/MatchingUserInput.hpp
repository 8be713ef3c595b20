#pragma once
// The matching screen's buttons: back to the title, and a new search.

#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"

namespace Matching {

class MatchingManager;

class MatchingUserInput : public platform::Component {
public:
    void Initialize(MatchingManager& manager);
    void GoTop();
    void ReMatch();

private:
    platform::Ref<MatchingManager> _matchingManager;
};

}  // namespace Matching
