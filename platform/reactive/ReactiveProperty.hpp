#pragma once
// An observable value: a new subscriber hears the current value at once, then every
// change to a different value (setting an equal value notifies nobody).
#include <cstddef>
#include <memory>
#include <utility>

#include "platform/reactive/Subject.hpp"

namespace platform {

template <class T>
class ReactiveProperty {
 public:
  explicit ReactiveProperty(T initial = T{}) : state_(std::make_shared<State>(std::move(initial))) {}
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;

  const T& value() const { return state_->value; }
  void setValue(const T& value) {
    if (state_->value == value) return;
    state_->value = value;
    state_->core->emit(state_->value);
  }
  // Notifies even when the value is unchanged.
  void setValueAndForceNotify(const T& value) {
    state_->value = value;
    state_->core->emit(state_->value);
  }

  [[nodiscard]] Subscription subscribe(std::function<void(const T&)> observer) const {
    return asObservable().subscribe(std::move(observer));
  }
  Observable<T> asObservable() const { return Observable<T>(state_); }
  std::size_t observerCount() const { return state_->core->observerCount(); }

 private:
  struct State final : ObservableSource<T> {
    explicit State(T initial) : value(std::move(initial)), core(std::make_shared<detail::SubjectCore<T>>()) {}
    Subscription subscribe(std::function<void(const T&)> observer) override {
      T current = value;
      observer(current);
      return core->subscribe(std::move(observer));
    }
    T value;
    std::shared_ptr<detail::SubjectCore<T>> core;
  };
  std::shared_ptr<State> state_;
};

}  // namespace platform
