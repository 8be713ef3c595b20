/*
 * Passes presses to the TopProcess found at start, each with its own cancellation source; does
 * nothing while none is found, and cancels the last run on destroy.
 */
#include "screens/top/TopViewer.hpp"

#include "platform/runtime/AppContext.hpp"

namespace Top {

void TopViewer::onStart()
{
    _topProcess = context().scenes().findObjectOfType<TopProcess>();
}

void TopViewer::MyPage()
{
    if (!_topProcess) return;
    if (_cancellation) _cancellation->cancel();
    _cancellation = std::make_unique<platform::CancellationSource>();
    _topProcess->GoToMyPage(_cancellation->token()).forget();
}

void TopViewer::onDestroy()
{
    if (_cancellation) _cancellation->cancel();
}

}  // namespace Top
