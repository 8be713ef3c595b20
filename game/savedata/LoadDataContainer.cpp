/*
 * Loads the practice progress from its file and keeps the container in a slot of the current app
 * context, where Instance finds it or has Create fill it.
 */
#include "game/savedata/LoadDataContainer.hpp"

#include "platform/runtime/AppContext.hpp"

namespace {

struct LoadDataContainerSlot {
    std::shared_ptr<LoadDataContainer> instance;
};

}  // namespace

std::shared_ptr<LoadDataContainer> LoadDataContainer::Create()
{
    SaveData::SoloGameRecord record(SoloRecordFileName);
    record.LoadRecord();
    auto container = std::make_shared<LoadDataContainer>(std::move(record));
    // Replaces any earlier container. A caller still holding the old pointer keeps a separate copy
    // of the progress, and changes made there are not seen through Instance.
    platform::AppContext::current().slot<LoadDataContainerSlot>().instance = container;
    return container;
}

std::shared_ptr<LoadDataContainer> LoadDataContainer::Instance()
{
    auto& slot = platform::AppContext::current().slot<LoadDataContainerSlot>();
    if (!slot.instance) return Create();
    return slot.instance;
}
