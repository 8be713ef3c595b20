#include "platform/reactive/EveryUpdate.hpp"

#include "platform/reactive/Subject.hpp"

namespace platform {

namespace {
// One per phone: a single frame hook feeds every subscriber.
struct EveryUpdateStream {
    Subject<std::uint64_t> ticks;
    HookHandle hook;
};
}  // namespace

Observable<std::uint64_t> everyUpdate(AppContext& context)
{
    auto& stream = context.slot<EveryUpdateStream>();
    if (!stream.hook.active()) {
        AppContext* where = &context;
        stream.hook = context.hooks().add(FramePhase::Update, [where] {
            auto* s = where->slots().find<EveryUpdateStream>();
            if (s != nullptr) s->ticks.onNext(where->clock().frameCount());
        });
    }
    return stream.ticks.asObservable();
}

}  // namespace platform
