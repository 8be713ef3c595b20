#include "platform/render/FrameDrawer.hpp"

#include "platform/render/DrawListPainter.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/ui/CanvasFit.hpp"
#include "platform/ui/TextMetrics.hpp"
#include "platform/ui/Theme.hpp"

namespace platform::render {

FrameDrawer::FrameDrawer(AppContext& context, Painter& painter) : _context(&context), _painter(&painter)
{
    auto* texts = &painter.texts();
    TextMetrics::of(context).setMeasure([texts](std::string_view utf8, int fontSize, bool bold) {
        return static_cast<float>(texts->measure(utf8, fontSize, bold));
    });
}

const DrawList& FrameDrawer::draw(int targetWidth, int targetHeight)
{
    {
        AppContext::Scope scope(*_context);
        _list = buildDrawList(*_context);
    }
    _painter->beginFrame(fitCanvas(targetWidth, targetHeight), theme::letterbox);
    paintDrawList(*_painter, _list);
    _painter->endFrame();
    return _list;
}

}  // namespace platform::render
