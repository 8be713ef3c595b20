#pragma once
// One frame of a phone on a painter: its draw list, fitted into the target with bars
// in the background's darkest colour. Also hands the phone's text measure to the
// widgets (TextMetrics), so carets sit where the drawn glyphs end.
#include "platform/render/Painter.hpp"
#include "platform/ui/DrawList.hpp"

namespace platform {
class AppContext;
}

namespace platform::render {

class FrameDrawer {
public:
    FrameDrawer(AppContext& context, Painter& painter);

    // Draws the current state into a target of that many pixels; returns the list drawn.
    const DrawList& draw(int targetWidth, int targetHeight);
    const DrawList& lastList() const { return _list; }

private:
    AppContext* _context;
    Painter* _painter;
    DrawList _list;
};

}  // namespace platform::render
