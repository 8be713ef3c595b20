/*
 * Writes each failure message from the manager into the text; with no manager when it starts, it
 * subscribes to nothing.
 */
#include "game/matching/MatchingFailureView.hpp"

#include "game/matching/MatchingManager.hpp"

namespace Matching {

void MatchingFailureView::onStart()
{
    MatchingManager* manager = MatchingManager::Instance();
    if (manager == nullptr) return;
    manager->OnSendFailureText()
        .subscribe([this](const std::string& message) {
            if (_text) _text->setText(message);
        })
        .addTo(*this);
}

}  // namespace Matching
