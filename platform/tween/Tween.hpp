#pragma once
// Tweens: a value animated over time with easing, and sequences of tweens, delays
// and callbacks. They run on the phone's scaled frame time (unscaled on request),
// advanced once per frame after the Update awaits; a tween made during a frame
// starts moving in the next one. Linked to an owner, a tween is killed when the
// owner is destroyed: it stops where it is, nothing more of it runs (no completion,
// no jump to the end). kill() does the same by hand, or completes it at once when
// asked.
#include <chrono>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Component.hpp"
#include "platform/runtime/FrameHooks.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/tween/Ease.hpp"

namespace platform {

class AppContext;
class TweenManager;

namespace detail {

// One timeline: a start delay, then `duration` seconds of motion.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Moves to local time t (seconds since the tween's own start, delay included).
    void seek(double t);
    double totalDuration() const { return delay + length(); }
    bool ownerGone() const { return linked && !owner.alive(); }

    double delay = 0;
    Ease ease = Ease::Linear;
    float overshoot = kDefaultOvershoot;
    bool unscaled = false;
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool paused = false;
    bool nested = false;
    bool linked = false;
    Ref<SceneEntity> owner;
    std::uint64_t bornFrame = 0;
    std::chrono::nanoseconds elapsed{0};  // exact, so timeline points are hit on the frame
    std::function<void()> onStart, onUpdate, onComplete;

protected:
    virtual double length() const = 0;
    virtual void begin() {}
    // Applies the position p (0..1 of the motion) at local motion time m.
    virtual void apply(float p, double m) = 0;
};

template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, T end, double duration)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)), duration_(duration)
    {}

private:
    double length() const override { return duration_; }
    void begin() override { from_ = getter_(); }
    void apply(float p, double) override
    {
        const float e = evaluateEase(ease, p, overshoot);
        if (p >= 1.0f && (ease == Ease::Linear || e == 1.0f)) {
            setter_(end_);
        } else {
            setter_(static_cast<T>(from_ + (end_ - from_) * e));
        }
    }

    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T end_;
    T from_{};
    double duration_;
};

class SequenceCore final : public TweenCore {
public:
    struct Item {
        double at;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Item> items;
    double tail = 0;  // end of the last appended item

private:
    double length() const override;
    void apply(float p, double m) override;
};

}  // namespace detail

class Tween {
public:
    Tween() = default;

    Tween& setEase(Ease ease, float overshoot = kDefaultOvershoot);
    Tween& setDelay(double seconds);
    Tween& setUnscaled(bool unscaled = true);
    Tween& onStart(std::function<void()> callback);
    Tween& onUpdate(std::function<void()> callback);
    Tween& onComplete(std::function<void()> callback);
    // Killed when the owner is destroyed.
    Tween& setLink(Component& owner);
    Tween& setLink(SceneObject& owner);

    // Stops it where it is; with complete, jumps to the end and completes first.
    void kill(bool complete = false);
    void pause();
    void play();

    bool valid() const { return core_ != nullptr; }
    // Not killed, not complete.
    bool isActive() const;
    bool isComplete() const { return core_ && core_->complete; }
    bool isPlaying() const { return isActive() && !core_->paused; }
    double duration() const { return core_ ? core_->totalDuration() : 0.0; }

protected:
    friend class TweenManager;
    friend class Sequence;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::TweenCore> core_;
};

class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything appended so far.
    Sequence& append(Tween tween);
    Sequence& appendInterval(double seconds);
    Sequence& appendCallback(std::function<void()> callback);
    // At a time from the sequence's start.
    Sequence& insert(double at, Tween tween);
    Sequence& insertCallback(double at, std::function<void()> callback);
    // At the start of the last appended item.
    Sequence& join(Tween tween);

private:
    friend class TweenManager;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(core), sequence_(std::move(core)) {}
    void adopt(const Tween& tween);
    std::shared_ptr<detail::SequenceCore> sequence_;
    double lastStart_ = 0;
};

// The phone's tweens (a slot of its AppContext), advanced every frame.
class TweenManager {
public:
    explicit TweenManager(AppContext& context);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    static TweenManager& of(AppContext& context);

    template <class T>
    Tween to(std::function<T()> getter, std::function<void(const T&)> setter, T end, double duration)
    {
        return play(
            std::make_shared<detail::ValueTween<T>>(std::move(getter), std::move(setter), std::move(end), duration));
    }
    Sequence sequence();
    // Kills every tween of the phone.
    void killAll();
    std::size_t playing() const;

private:
    Tween play(std::shared_ptr<detail::TweenCore> core);
    void advance();

    AppContext* context_;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    HookHandle hook_;
};

// A tween linked to `owner`, on the owner's phone.
template <class T>
Tween tweenTo(Component& owner, std::function<T()> getter, std::function<void(const T&)> setter, T end, double duration)
{
    Tween tween =
        TweenManager::of(owner.context()).to<T>(std::move(getter), std::move(setter), std::move(end), duration);
    tween.setLink(owner);
    return tween;
}
Sequence sequenceFor(Component& owner);

}  // namespace platform
