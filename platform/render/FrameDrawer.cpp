/*
 * Builds the context's draw list, paints it and remembers what was painted and at which target
 * size. draw always paints, while drawIfChanged first compares a fresh list with the remembered
 * one. Both end in paint, which updates the remembered size and clears the stale flag.
 */
#include "platform/render/FrameDrawer.hpp"

#include "platform/render/DrawListPainter.hpp"

#include <algorithm>
#include <cmath>
#include "platform/runtime/AppContext.hpp"
#include "platform/ui/CanvasFit.hpp"
#include "platform/ui/TextMetrics.hpp"
#include "platform/ui/Theme.hpp"

namespace platform::render {

FrameDrawer::FrameDrawer(AppContext& context, Painter& painter) : _context(&context), _painter(&painter)
{
    // The callbacks keep this raw pointer, so the painter's texts must live as long as the context
    // may still measure with them.
    auto* texts = &painter.texts();
    TextMetrics::of(context).setMeasure(
        [texts](std::string_view utf8, int fontSize, bool bold) {
            return static_cast<float>(texts->measure(utf8, fontSize, bold));
        },
        [texts](std::string_view utf8, int fontSize, bool bold, float width) {
            // Rounds the width instead of cutting it: 99.6 wraps at 100, not 99.
            return static_cast<int>(texts->lines(utf8, fontSize, bold, static_cast<int>(std::lround(width))).size());
        });
}

namespace {

// Whether the list opens with opaque full-width bands from the top to the bottom of the
// canvas, as a screen's background does.
bool coversCanvas(const DrawList& list)
{
    // Everything above this height is known to be covered. Bands must come in order without a gap:
    // 0 to half, then half to full height, returns true, but a second band starting lower breaks
    // off. Translucent, rounded or narrower fills, and any other command, also end the scan.
    float coveredTo = 0.0f;
    for (const auto& command : list.commands) {
        const auto* fill = std::get_if<FillRect>(&command);
        if (fill == nullptr || fill->color.a < 1.0f || fill->cornerRadius > 0.0f) break;
        const Rect& r = fill->rect;
        if (r.x > 0.0f || r.right() < kCanvasWidth || r.y > coveredTo) break;
        coveredTo = std::max(coveredTo, r.bottom());
        if (coveredTo >= kCanvasHeight) return true;
    }
    return false;
}

}  // namespace

const DrawList& FrameDrawer::draw(int targetWidth, int targetHeight)
{
    {
        AppContext::Scope scope(*_context);
        _list = buildDrawList(*_context);
    }
    paint(targetWidth, targetHeight);
    return _list;
}

bool FrameDrawer::drawIfChanged(int targetWidth, int targetHeight)
{
    DrawList list;
    {
        // The context is current only while the list is built; painting works from the finished
        // list.
        AppContext::Scope scope(*_context);
        list = buildDrawList(*_context);
    }
    if (!_stale && targetWidth == _width && targetHeight == _height && list == _list) return false;
    _list = std::move(list);
    paint(targetWidth, targetHeight);
    return true;
}

void FrameDrawer::paint(int targetWidth, int targetHeight)
{
    _painter->beginFrame(fitCanvas(targetWidth, targetHeight), theme::letterbox, coversCanvas(_list));
    paintDrawList(*_painter, _list);
    _painter->endFrame();
    _width = targetWidth;
    _height = targetHeight;
    _stale = false;
}

}  // namespace platform::render
