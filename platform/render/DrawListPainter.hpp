#pragma once
// Executes the headless draw list with a Painter: the widget tree is never walked
// here, so what the window shows and what tests read from the draw list agree.
#include "platform/render/Painter.hpp"
#include "platform/ui/DrawList.hpp"

namespace platform::render {

// Every command in order, between the painter's beginFrame and endFrame.
void paintDrawList(Painter& painter, const DrawList& list);

Align horizontalOf(TextAnchor anchor);
Align verticalOf(TextAnchor anchor);

}  // namespace platform::render
