/*
 * Holds the black and white disc sprites and serves them by colour through the registered
 * instance. The first component created fills the slot, and Instance reads it back for the current
 * phone.
 */
#include "foundation/ProjectContextSingleton.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/SceneObject.hpp"

// Note the order, black before white, which the two same-typed parameters do not enforce.
ProjectContextSingleton::ProjectContextSingleton()
    : ProjectContextSingleton(platform::Sprite(DefaultBlackStone), platform::Sprite(DefaultWhiteStone))
{}

ProjectContextSingleton::ProjectContextSingleton(platform::Sprite blackStone, platform::Sprite whiteStone)
    : _blackStone(std::move(blackStone)), _whiteStone(std::move(whiteStone))
{}

ProjectContextSingleton* ProjectContextSingleton::Instance()
{
    const auto* slot = platform::AppContext::current().slots().find<Slot>();
    return slot != nullptr ? slot->instance.get() : nullptr;
}

platform::Sprite ProjectContextSingleton::Get(GridState target) const
{
    switch (target) {
    case GridState::White: return _whiteStone;
    case GridState::Black: return _blackStone;
    case GridState::None:
    case GridState::Undefined: return {};
    }
    // Reached only by a number outside the enum, such as a cast 4. Having no default case lets a
    // compiler warn when a new colour is not handled.
    throw ArgumentOutOfRangeError("target", static_cast<std::int32_t>(target));
}

void ProjectContextSingleton::onCreate()
{
    Slot& slot = context().slots().get<Slot>();
    if (slot.instance.alive()) {
        sceneObject().destroy();
        // Leaves the slot with the first instance, whose sprites stay in use.
        return;
    }
    slot.instance = platform::Ref<ProjectContextSingleton>(*this);
    context().scenes().keepAcrossLoads(sceneObject());
}
