/*
 * Keeps the latest game container in a slot of the current AppContext, so the instance belongs to
 * a context and not to the whole process. Create publishes a container there; one built directly
 * through the constructor is not seen by instance().
 */
#include "game/record/RecordDataContainerSingleton.hpp"

#include "platform/runtime/AppContext.hpp"

namespace DataContainer {

RecordDataContainerSingleton::RecordDataContainerSingleton(std::shared_ptr<PlayRecord::MatchRecorder> recorder)
    : _recorder(std::move(recorder))
{}

namespace {

struct ContainerSlot {
    std::shared_ptr<RecordDataContainerSingleton> instance;
};

}  // namespace

std::shared_ptr<RecordDataContainerSingleton> RecordDataContainerSingleton::Create(
    std::shared_ptr<PlayRecord::MatchRecorder> recorder)
{
    auto container = std::make_shared<RecordDataContainerSingleton>(std::move(recorder));
    platform::AppContext::current().slot<ContainerSlot>().instance = container;
    return container;
}

std::shared_ptr<RecordDataContainerSingleton> RecordDataContainerSingleton::instance()
{
    auto* context = platform::AppContext::tryCurrent();
    // Reading tolerates a missing context or slot and gives null, so callers must test the result
    // before use.
    auto* slot = context ? context->slots().find<ContainerSlot>() : nullptr;
    return slot ? slot->instance : nullptr;
}

}  // namespace DataContainer
