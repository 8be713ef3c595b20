#include "platform/reactive/Subscription.hpp"

#include "platform/runtime/Component.hpp"

namespace platform {

namespace {
// The owner's disposables; they go with the owner's attachments.
struct OwnedSubscriptions {
    CompositeDisposable items;
};
}  // namespace

void Subscription::addTo(Component& owner) &&
{
    if (!owner.alive()) {
        dispose();
        return;
    }
    owner.attachments().get<OwnedSubscriptions>().items.add(std::move(*this));
}

void Subscription::addTo(SceneObject& owner) &&
{
    if (!owner.alive()) {
        dispose();
        return;
    }
    owner.attachments().get<OwnedSubscriptions>().items.add(std::move(*this));
}

void Subscription::addTo(CompositeDisposable& owner) &&
{
    owner.add(std::move(*this));
}

void CompositeDisposable::add(Subscription subscription)
{
    if (disposed_) {
        subscription.dispose();
        return;
    }
    // Drop handles that already ended, so a long-lived owner does not collect them.
    if (items_.size() >= 16 && items_.size() == items_.capacity())
        std::erase_if(items_, [](const Subscription& s) { return !s.active(); });
    items_.push_back(std::move(subscription));
}

void CompositeDisposable::dispose()
{
    disposed_ = true;
    auto items = std::move(items_);
    items_.clear();
    for (auto& s : items) s.dispose();
}

}  // namespace platform
