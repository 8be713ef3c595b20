#pragma once
// An observable value: a new subscriber hears the current value at once, then every
// change to a different value (setting an equal value notifies nobody).
#include <cstddef>
#include <utility>

#include "platform/reactive/Subject.hpp"

namespace platform {

template <class T>
class ReactiveProperty {
public:
    explicit ReactiveProperty(T initial = T{}) : subject_(std::move(initial)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& value() const { return subject_.value(); }
    void setValue(const T& value)
    {
        if (subject_.value() == value) return;
        subject_.onNext(value);
    }
    // Notifies even when the value is unchanged.
    void setValueAndForceNotify(const T& value) { subject_.onNext(value); }

    [[nodiscard]] Subscription subscribe(std::function<void(const T&)> observer) const
    {
        return subject_.subscribe(std::move(observer));
    }
    Observable<T> asObservable() const { return subject_.asObservable(); }
    std::size_t observerCount() const { return subject_.observerCount(); }

private:
    BehaviorSubject<T> subject_;
};

}  // namespace platform
