#pragma once
// One frame of a phone on a painter: its draw list, fitted into the target with bars
// in the background's darkest colour. Also hands the phone's text measure to the
// widgets (TextMetrics), so carets sit where the drawn glyphs end. The window paints
// only frames that differ from the last one: a still screen then costs a draw list a
// frame, not a software render of every pixel.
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
    // Draws only when the list or the target differs from the last drawn, or after
    // invalidate(); whether it drew.
    bool drawIfChanged(int targetWidth, int targetHeight);
    // The target lost what was drawn (uncovered, resized): the next frame is drawn.
    void invalidate() { _stale = true; }
    const DrawList& lastList() const { return _list; }

private:
    void paint(int targetWidth, int targetHeight);

    AppContext* _context;
    Painter* _painter;
    DrawList _list;
    int _width = 0;
    int _height = 0;
    bool _stale = true;
};

}  // namespace platform::render
