/*
 * Runs tweens and sequences from one per-frame hook. TweenManager::advance() adds the frame's
 * delta to a top-level core's elapsed time and hands the total to TweenCore::seek(), which applies
 * the position and fires the callbacks. A sequence is itself such a core: its apply() seeks its
 * items at their own offsets, so the manager must not advance those children too. Tween and
 * Sequence handles share the core with the manager, and the flags in it (killed, complete, nested)
 * are how they tell each other to stop; advance() drops flagged cores once its walk is done.
 */
#include "platform/tween/Tween.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/AppContext.hpp"

namespace platform {

namespace detail {

void TweenCore::seek(double t)
{
    // A sequence seeks its items before their time as well, which makes t negative here; delay is
    // never below 0 when set through setDelay(), so such a call does nothing.
    if (killed || complete || t < delay) return;
    // A callback or setter may kill this tween or destroy its owner, so this is asked again after
    // each step that runs outside code.
    const auto gone = [this] { return killed || ownerGone(); };
    if (!started) {
        started = true;
        begin();
        if (onStart) onStart();
        if (gone()) return;
    }
    const double motion = t - delay;
    const double len = length();
    // A zero length would divide by zero, so it counts as finished at once. With delay 0.5 and
    // length 2, t = 1.5 gives motion 1.0 and p = 0.5.
    const float p = len <= 0 ? 1.0f : static_cast<float>(std::min(1.0, motion / len));
    apply(p, motion);
    if (gone()) return;
    if (onUpdate) onUpdate();
    if (gone() || p < 1.0f) return;
    // Set before the callback, so onComplete already sees the tween as complete and a further
    // seek() returns early.
    complete = true;
    if (onComplete) onComplete();
}

// Computed afresh on each call, since an inserted item may reach past the tail: with tail 2.0, a 1
// second tween inserted at 1.5 makes the length 2.5.
double SequenceCore::length() const
{
    double end = tail;
    for (const auto& item : items) end = std::max(end, item.at + (item.tween ? item.tween->totalDuration() : 0.0));
    return end;
}

void SequenceCore::apply(float, double m)
{
    for (auto& item : items) {
        if (killed || ownerGone()) return;
        if (item.tween) {
            // A child may be linked to an owner of its own; advance() skips nested tweens, so that
            // owner is checked here.
            if (item.tween->ownerGone()) item.tween->killed = true;
            item.tween->seek(m - item.at);
        } else if (!item.fired && m >= item.at) {
            // Marked before the call, so a callback runs once even if it throws or the sequence is
            // sought again.
            item.fired = true;
            if (item.callback) item.callback();
        }
    }
}

}  // namespace detail

Tween& Tween::setEase(Ease ease, float overshoot)
{
    if (core_) {
        core_->ease = ease;
        core_->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::setDelay(double seconds)
{
    if (core_) core_->delay = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::setUnscaled(bool unscaled)
{
    if (core_) core_->unscaled = unscaled;
    return *this;
}

Tween& Tween::onStart(std::function<void()> callback)
{
    if (core_) core_->onStart = std::move(callback);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback)
{
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback)
{
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::setLink(Component& owner)
{
    if (core_) {
        // Tells a tween that never had an owner from one whose owner has died: ownerGone() needs
        // both this flag and a dead reference.
        core_->linked = true;
        core_->owner = Ref<SceneEntity>(&owner);
    }
    return *this;
}

Tween& Tween::setLink(SceneObject& owner)
{
    if (core_) {
        core_->linked = true;
        core_->owner = Ref<SceneEntity>(&owner);
    }
    return *this;
}

void Tween::kill(bool complete)
{
    if (!core_ || core_->killed) return;
    // Completing goes through seek(), so a tween not yet started still gets its begin() and
    // onStart first.
    if (complete && !core_->complete && !core_->ownerGone()) core_->seek(core_->totalDuration());
    core_->killed = true;
    if (auto* sequence = dynamic_cast<detail::SequenceCore*>(core_.get()))
        for (auto& item : sequence->items)
            if (item.tween) item.tween->killed = true;
}

void Tween::pause()
{
    // advance() skips a paused tween before adding to elapsed, so play() resumes from the same
    // position without a jump.
    if (core_) core_->paused = true;
}

void Tween::play()
{
    if (core_) core_->paused = false;
}

bool Tween::isActive() const
{
    return core_ && !core_->killed && !core_->complete && !core_->ownerGone();
}

// Checks come before any change, so a refused tween leaves the sequence as it was. Setting nested
// hands the tween over from the manager to the sequence, its only driver from then on.
void Sequence::adopt(const Tween& tween)
{
    if (!sequence_) throw std::logic_error("Sequence: not made by a TweenManager");
    if (!tween.core_) throw std::invalid_argument("Sequence: an empty tween");
    if (tween.core_ == core_) throw std::invalid_argument("Sequence: a sequence cannot contain itself");
    if (tween.core_->nested) throw std::invalid_argument("Sequence: the tween already belongs to a sequence");
    tween.core_->nested = true;
}

Sequence& Sequence::append(Tween tween)
{
    adopt(tween);
    lastStart_ = sequence_->tail;
    sequence_->items.push_back({lastStart_, tween.core_, nullptr});
    // The child's delay and length are read now: with tail 1.0, a tween of delay 0.5 and length
    // 1.0 moves the tail to 2.5. A later change of its delay does not shift what follows.
    sequence_->tail = lastStart_ + tween.core_->totalDuration();
    return *this;
}

Sequence& Sequence::appendInterval(double seconds)
{
    if (!sequence_) throw std::logic_error("Sequence: not made by a TweenManager");
    // A join() after an interval therefore starts together with the interval, not after it.
    lastStart_ = sequence_->tail;
    sequence_->tail += std::max(0.0, seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback)
{
    if (!sequence_) throw std::logic_error("Sequence: not made by a TweenManager");
    sequence_->items.push_back({sequence_->tail, nullptr, std::move(callback)});
    return *this;
}

Sequence& Sequence::insert(double at, Tween tween)
{
    adopt(tween);
    at = std::max(0.0, at);
    sequence_->items.push_back({at, tween.core_, nullptr});
    // apply() walks the items in stored order, so they are sorted by time; the stable sort keeps
    // items of equal time in the order they were added. The tail stays put, so a later append()
    // ignores this item.
    std::stable_sort(sequence_->items.begin(), sequence_->items.end(),
                     [](const auto& a, const auto& b) { return a.at < b.at; });
    return *this;
}

Sequence& Sequence::insertCallback(double at, std::function<void()> callback)
{
    if (!sequence_) throw std::logic_error("Sequence: not made by a TweenManager");
    sequence_->items.push_back({std::max(0.0, at), nullptr, std::move(callback)});
    std::stable_sort(sequence_->items.begin(), sequence_->items.end(),
                     [](const auto& a, const auto& b) { return a.at < b.at; });
    return *this;
}

Sequence& Sequence::join(Tween tween)
{
    return insert(lastStart_, std::move(tween));
}

TweenManager::TweenManager(AppContext& context) : context_(&context)
{
    hook_ = context.hooks().add(FramePhase::Animate, [this] { advance(); });
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::of(AppContext& context)
{
    if (auto* existing = context.slots().find<TweenManager>()) return *existing;
    return context.slots().emplace<TweenManager>(context);
}

Tween TweenManager::play(std::shared_ptr<detail::TweenCore> core)
{
    core->bornFrame = context_->clock().frameCount();
    tweens_.push_back(core);
    return Tween(std::move(core));
}

Sequence TweenManager::sequence()
{
    auto core = std::make_shared<detail::SequenceCore>();
    play(core);
    return Sequence(std::move(core));
}

void TweenManager::killAll()
{
    // Handles share these cores, so clearing the list alone would leave them reporting active
    // tweens.
    for (auto& t : tweens_) t->killed = true;
    tweens_.clear();
}

std::size_t TweenManager::playing() const
{
    std::size_t n = 0;
    for (const auto& t : tweens_)
        if (!t->killed && !t->complete && !t->nested) ++n;
    return n;
}

void TweenManager::advance()
{
    const Clock& clock = context_->clock();
    const auto frame = clock.frameCount();
    // Callbacks may start tweens: walk the ones present now.
    const std::size_t end = tweens_.size();
    for (std::size_t i = 0; i < end; ++i) {
        // A callback may add tweens and reallocate the vector; this copy keeps the core alive and
        // reachable throughout.
        auto core = tweens_[i];
        if (core->killed || core->complete || core->nested) continue;
        if (core->ownerGone()) {
            core->killed = true;
            continue;
        }
        if (core->paused || core->bornFrame == frame) continue;
        core->elapsed += core->unscaled ? clock.unscaledFrameDelta() : clock.frameDelta();
        try {
            core->seek(static_cast<double>(core->elapsed.count()) / 1e9);
        } catch (...) {
            // A throwing tween is killed and reported, and the walk goes on with the others.
            core->killed = true;
            context_->reportUnhandled("tween callback", std::current_exception());
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return t->killed || t->complete || t->nested; });
}

Sequence sequenceFor(Component& owner)
{
    Sequence sequence = TweenManager::of(owner.context()).sequence();
    sequence.setLink(owner);
    return sequence;
}

}  // namespace platform
