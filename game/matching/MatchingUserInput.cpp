/*
 * Passes the button actions to the manager that Initialize stores; until then GoTop and ReMatch do
 * nothing.
 */
#include "game/matching/MatchingUserInput.hpp"

#include "game/matching/MatchingManager.hpp"

namespace Matching {

void MatchingUserInput::Initialize(MatchingManager& manager)
{
    _matchingManager = platform::Ref<MatchingManager>(manager);
}

void MatchingUserInput::GoTop()
{
    if (_matchingManager) _matchingManager->GoTop();
}

void MatchingUserInput::ReMatch()
{
    if (_matchingManager) _matchingManager->ReMatch();
}

}  // namespace Matching
