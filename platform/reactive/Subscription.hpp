#pragma once
// A subscription ends when its handle is disposed or destroyed, so a forgotten
// handle can never call into a destroyed object later. To keep it for the life of a
// scene object, hand it to the object: `stream.subscribe(f).addTo(*this)`; it is
// disposed when that component (or object) is destroyed.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

class Component;
class SceneObject;
class CompositeDisposable;

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : dispose_(std::move(dispose)) {}
    Subscription(Subscription&& other) noexcept : dispose_(std::exchange(other.dispose_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            dispose();
            dispose_ = std::exchange(other.dispose_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { dispose(); }

    void dispose()
    {
        if (auto f = std::exchange(dispose_, nullptr)) f();
    }
    bool active() const { return static_cast<bool>(dispose_); }

    // Disposed when the owner is destroyed (at once if it already is).
    void addTo(Component& owner) &&;
    void addTo(SceneObject& owner) &&;
    void addTo(CompositeDisposable& owner) &&;

private:
    std::function<void()> dispose_;
};

// Several subscriptions disposed together (also on destruction).
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() { dispose(); }

    void add(Subscription subscription);
    void dispose();
    std::size_t size() const { return items_.size(); }
    bool disposed() const { return disposed_; }

private:
    std::vector<Subscription> items_;
    bool disposed_ = false;
};

}  // namespace platform
