/*
 * Translates each draw command into one call on the painter. paintDrawList visits the commands in
 * list order, and Executor picks the overload for the command's type, converting the UI's enums to
 * the painter's on the way. Nothing is kept between commands here, so clips and overlaps depend
 * entirely on that order.
 */
#include "platform/render/DrawListPainter.hpp"

namespace platform::render {

// The nine-way anchor is split into two independent axes: LowerRight gives End here and End in
// verticalOf. The left anchors, and any unknown value, fall to Start.
Align horizontalOf(TextAnchor anchor)
{
    switch (anchor) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter: return Align::Center;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return Align::End;
    default: return Align::Start;
    }
}

Align verticalOf(TextAnchor anchor)
{
    switch (anchor) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight: return Align::Center;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight: return Align::End;
    default: return Align::Start;
    }
}

namespace {

// The fill method counts only for the Filled type; otherwise fillAmount has no effect on a plain
// rectangle.
SpriteFill fillOf(const DrawSprite& command)
{
    if (command.type != ImageType::Filled) return SpriteFill::Whole;
    switch (command.fillMethod) {
    case FillMethod::Vertical: return SpriteFill::Vertical;
    case FillMethod::Radial360: return SpriteFill::Radial360;
    case FillMethod::Horizontal: break;
    }
    return SpriteFill::Horizontal;
}

TextCut cutOf(TextOverflow overflow)
{
    switch (overflow) {
    case TextOverflow::Truncate: return TextCut::Truncate;
    case TextOverflow::Ellipsis: return TextCut::Ellipsis;
    case TextOverflow::Overflow: break;
    }
    return TextCut::Overflow;
}

// One overload per command type: std::visit does not compile if the list's variant gains a type
// that has none here.
struct Executor {
    Painter& painter;

    void operator()(const FillRect& c) const { painter.fillRect(c.rect, c.color, c.cornerRadius); }
    void operator()(const DrawSprite& c) const
    {
        if (c.sprite.empty()) {
            // A plain rectangle; a filled one shows its part like a sprite would.
            Rect rect = c.rect;
            // Whole and Radial360 match neither branch below, so without a sprite they paint the
            // full rectangle.
            const SpriteFill fill = fillOf(c);
            if (fill == SpriteFill::Horizontal) rect.w *= c.fillAmount;
            if (fill == SpriteFill::Vertical) {
                // Fills from the bottom up, and y must move before h shrinks. With y 100, h 200
                // and amount 0.25, y becomes 250 and h 50, so the bottom edge stays at 300.
                rect.y += rect.h * (1.0f - c.fillAmount);
                rect.h *= c.fillAmount;
            }
            painter.fillRect(rect, c.color);
            return;
        }
        SpriteStyle style;
        style.color = c.color;
        style.fill = fillOf(c);
        style.fillAmount = c.fillAmount;
        style.preserveAspect = c.preserveAspect;
        painter.drawSprite(c.rect, c.sprite, style);
    }
    void operator()(const DrawText& c) const
    {
        TextStyle style;
        style.fontSize = c.fontSize;
        style.color = c.color;
        style.horizontal = horizontalOf(c.anchor);
        style.vertical = verticalOf(c.anchor);
        style.wrap = c.wrap;
        style.cut = cutOf(c.overflow);
        style.bold = c.bold;
        painter.drawText(c.rect, c.utf8, style);
    }
    void operator()(const PushClip& c) const { painter.pushClip(c.rect); }
    void operator()(const PopClip&) const { painter.popClip(); }
};

}  // namespace

void paintDrawList(Painter& painter, const DrawList& list)
{
    const Executor executor{painter};
    // A later command paints over earlier ones, and a PushClip holds until its PopClip, so
    // commands can't be reordered or skipped.
    for (const auto& command : list.commands) std::visit(executor, command);
}

}  // namespace platform::render
