#pragma once
// The phone's slot that hands a finished game to the result screen and the
// replay scene; it keeps the last container until the next Create, and a
// reader that holds a container keeps it alive past that.

#include "game/record/MatchRecorder.hpp"

#include <memory>

namespace DataContainer {

class RecordDataContainerSingleton {
public:
    explicit RecordDataContainerSingleton(std::shared_ptr<PlayRecord::MatchRecorder> recorder);

    // A new container holding recorder becomes the current phone's instance.
    static std::shared_ptr<RecordDataContainerSingleton> Create(std::shared_ptr<PlayRecord::MatchRecorder> recorder);
    // The current phone's container; none until the first Create.
    static std::shared_ptr<RecordDataContainerSingleton> instance();

    const std::shared_ptr<PlayRecord::MatchRecorder>& recorder() const { return _recorder; }
    void recorder(std::shared_ptr<PlayRecord::MatchRecorder> value) { _recorder = std::move(value); }

private:
    std::shared_ptr<PlayRecord::MatchRecorder> _recorder;
};

}  // namespace DataContainer
