/*
 * Keeps suspended coroutines in one slot list per timing and resumes them when their waiter is
 * ready. Each waiter knows its slot, so removal just nulls the entry; compact() closes the gaps
 * later, when no pass is walking the list. A waiter is unlinked before its coroutine resumes,
 * because resuming may destroy it.
 */
#include "platform/runtime/FrameScheduler.hpp"

namespace platform {

FrameWaiter::~FrameWaiter()
{
    // Unlinks a waiter whose coroutine frame is destroyed while suspended, so the queue keeps no
    // dangling pointer.
    if (scheduler_ != nullptr) scheduler_->remove(*this);
}

FrameScheduler::~FrameScheduler()
{
    shutdown();
}

bool FrameScheduler::add(FrameWaiter& waiter, std::coroutine_handle<> continuation, FrameTiming timing)
{
    if (closed_) return false;
    // A waiter holds one slot at a time, so adding it again moves it to the end of the queue.
    if (waiter.scheduler_ != nullptr) remove(waiter);
    Queue& q = queue(timing);
    waiter.scheduler_ = this;
    waiter.timing_ = timing;
    waiter.slot_ = q.slots.size();
    waiter.continuation_ = continuation;
    q.slots.push_back(&waiter);
    ++q.live;
    return true;
}

void FrameScheduler::remove(FrameWaiter& waiter)
{
    if (waiter.scheduler_ != this) return;
    Queue& q = queue(waiter.timing_);
    q.slots[waiter.slot_] = nullptr;
    --q.live;
    waiter.scheduler_ = nullptr;
    // Compacts only when under half the slots are live: with 10 slots, at 4 live but not at 5.
    // During a pass it must wait, as moving entries would upset the pass's indices.
    if (q.passes == 0 && q.live * 2 < q.slots.size()) compact(q);
}

void FrameScheduler::resumeNow(FrameWaiter& waiter)
{
    remove(waiter);
    if (waiter.continuation_) waiter.continuation_.resume();
}

void FrameScheduler::run(FrameTiming timing)
{
    Queue& q = queue(timing);
    ++q.passes;
    // Fixing the end leaves waiters added during this pass for the next one. Slots are read by
    // index because an add may reallocate the vector.
    const std::size_t end = q.slots.size();
    for (std::size_t i = 0; i < end; ++i) {
        FrameWaiter* waiter = q.slots[i];
        if (waiter == nullptr || !waiter->poll()) continue;
        // poll() may have resumed nothing, but an inline event could have taken it out.
        if (q.slots[i] != waiter) continue;
        q.slots[i] = nullptr;
        --q.live;
        waiter->scheduler_ = nullptr;
        // The waiter may be gone once this returns, so nothing below touches it.
        waiter->continuation_.resume();
    }
    --q.passes;
    if (q.passes == 0) compact(q);
}

void FrameScheduler::compact(Queue& q)
{
    std::size_t out = 0;
    for (std::size_t i = 0; i < q.slots.size(); ++i) {
        FrameWaiter* waiter = q.slots[i];
        if (waiter == nullptr) continue;
        // Slot numbers must follow the move, or a later remove() would null another waiter's
        // entry. Order is kept.
        waiter->slot_ = out;
        q.slots[out++] = waiter;
    }
    q.slots.resize(out);
}

void FrameScheduler::shutdown()
{
    // Set first, so a coroutine resumed below cannot register again and keep the loop going.
    closed_ = true;
    // Resuming one waiter can end others (a when-any's children): take them one by one.
    for (Queue* q : {&update_, &late_}) {
        while (q->live > 0) {
            for (std::size_t i = 0; i < q->slots.size(); ++i) {
                FrameWaiter* waiter = q->slots[i];
                if (waiter == nullptr) continue;
                q->slots[i] = nullptr;
                --q->live;
                waiter->scheduler_ = nullptr;
                waiter->abandon();
                waiter->continuation_.resume();
                // Restarts the scan from the first slot, since the resumed coroutine may have
                // removed waiters and compacted the list.
                break;
            }
        }
        q->slots.clear();
    }
}

std::size_t FrameScheduler::pending() const
{
    return update_.live + late_.live;
}

}  // namespace platform
