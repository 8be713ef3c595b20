/*
 * Keeps observers in a shared core as slots and calls them synchronously from onNext. Disposing
 * only marks a slot inactive; the slot is erased later, when no emit is running, so the indexes a
 * running loop uses stay valid. BehaviorSubject wraps the same core in a state object that replays
 * the stored value on subscribe. There is no locking, so one subject's calls belong on one thread.
 */
#pragma once
// Subjects: Subject<T> passes on each value to its current subscribers, in
// subscription order; BehaviorSubject<T> also keeps the last value and gives it to
// each new subscriber (repeats included). Subscribing or disposing from inside a
// callback is safe: a new subscriber first hears the next value, a disposed one
// hears nothing more.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/reactive/Observable.hpp"

namespace platform {

namespace detail {

template <class T>
class SubjectCore final : public ObservableSource<T>, public std::enable_shared_from_this<SubjectCore<T>> {
public:
    struct Slot {
        std::function<void(const T&)> observer;
        bool active = true;
    };

    Subscription subscribe(std::function<void(const T&)> observer) override
    {
        auto slot = std::make_shared<Slot>();
        slot->observer = std::move(observer);
        slots_.push_back(slot);
        std::weak_ptr<SubjectCore> weakCore = this->shared_from_this();
        std::weak_ptr<Slot> weakSlot = slot;
        // The handle holds only weak pointers, so it neither keeps the core alive nor fails when
        // it outlives it. The active flag lets a slot be released once, which keeps inactive_
        // exact.
        return Subscription([weakCore, weakSlot] {
            auto s = weakSlot.lock();
            if (!s || !s->active) return;
            s->active = false;
            if (auto core = weakCore.lock()) core->released();
        });
    }

    void emit(const T& value)
    {
        ++depth_;
        // The end is fixed before the first call, so slots appended by a callback wait for the
        // next emit. With three slots where the first callback disposes the third, end stays 3 and
        // the third is skipped by its flag.
        const std::size_t end = slots_.size();
        for (std::size_t i = 0; i < end; ++i) {
            // Refers to the slot itself, not to the vector's element: a callback that subscribes
            // may reallocate slots_, but the slot stays where it is.
            Slot& slot = *slots_[i];
            if (!slot.active) continue;
            try {
                slot.observer(value);
            } catch (...) {
                // An exception ends this emit, and later slots miss the value. The depth must
                // still go down, or compaction would stay off for good.
                finishEmit();
                throw;
            }
        }
        finishEmit();
    }

    std::size_t observerCount() const
    {
        std::size_t n = 0;
        for (const auto& s : slots_)
            if (s->active) ++n;
        return n;
    }

private:
    void released()
    {
        ++inactive_;
        // Compacts once more than half the slots are inactive, which spreads the cost of erasing.
        // With 4 slots, the second disposal gives 4 > 4 and waits; the third gives 6 > 4 and
        // compacts.
        if (depth_ == 0 && inactive_ * 2 > slots_.size()) compact();
    }
    void finishEmit()
    {
        // Only the outermost emit compacts, since a nested one would shift slots under the outer
        // loop.
        if (--depth_ == 0 && inactive_ > 0) compact();
    }
    void compact()
    {
        std::erase_if(slots_, [](const auto& s) { return !s->active; });
        inactive_ = 0;
    }

    std::vector<std::shared_ptr<Slot>> slots_;
    std::size_t inactive_ = 0;
    int depth_ = 0;
};

}  // namespace detail

template <class T>
class Subject {
public:
    Subject() : core_(std::make_shared<detail::SubjectCore<T>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void onNext(const T& value) { core_->emit(value); }
    template <class U = T>
    requires std::is_same_v<U, Unit>
    void onNext() { core_->emit(Unit{}); }

    [[nodiscard]] Subscription subscribe(std::function<void(const T&)> observer) const
    {
        return asObservable().subscribe(std::move(observer));
    }
    Observable<T> asObservable() const { return Observable<T>(core_); }
    std::size_t observerCount() const { return core_->observerCount(); }

private:
    std::shared_ptr<detail::SubjectCore<T>> core_;
};

template <class T>
class BehaviorSubject {
public:
    explicit BehaviorSubject(T initial = T{}) : state_(std::make_shared<State>(std::move(initial))) {}
    BehaviorSubject(const BehaviorSubject&) = delete;
    BehaviorSubject& operator=(const BehaviorSubject&) = delete;

    const T& value() const { return state_->value; }
    void onNext(const T& value)
    {
        // Stored before emitting, so a callback that reads value() already sees the new one.
        state_->value = value;
        state_->core->emit(state_->value);
    }

    [[nodiscard]] Subscription subscribe(std::function<void(const T&)> observer) const
    {
        return asObservable().subscribe(std::move(observer));
    }
    Observable<T> asObservable() const { return Observable<T>(state_); }
    std::size_t observerCount() const { return state_->core->observerCount(); }

private:
    struct State final : ObservableSource<T> {
        explicit State(T initial) : value(std::move(initial)), core(std::make_shared<detail::SubjectCore<T>>()) {}
        Subscription subscribe(std::function<void(const T&)> observer) override
        {
            // A copy, because the observer may call onNext and overwrite value while still reading
            // its argument.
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
