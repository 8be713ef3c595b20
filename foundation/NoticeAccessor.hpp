#pragma once
// The phone's shared notice: the first instance registers itself and survives
// scene loads; a later copy destroys its own object at once.
#include <string>

#include "foundation/Notice.hpp"

namespace GenericUIParts {

class NoticeAccessor : public platform::Component {
public:
    // The current phone's registered instance; null when none is alive.
    static NoticeAccessor* instance();
    // Pops the current phone's notice up with the message; nothing without one.
    static void PopUp(const std::string& message);

    void SetSceneData(Notice* notice) { _notice = platform::Ref<Notice>(notice); }

protected:
    void onCreate() override;

private:
    platform::Ref<Notice> _notice;
};

}  // namespace GenericUIParts
