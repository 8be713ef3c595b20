#pragma once
// The title's My Page button handler. A new press cancels the fetch of the one before.
#include <memory>

#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/task/CancellationToken.hpp"
#include "screens/top/TopProcess.hpp"

namespace Top {

class TopViewer : public platform::Component {
public:
    void MyPage();

protected:
    void onStart() override;
    void onDestroy() override;

private:
    platform::Ref<TopProcess> _topProcess;
    std::unique_ptr<platform::CancellationSource> _cancellation;
};

}  // namespace Top
