/*
 * Scrolls content sideways by moving the inner sprite, with the visible width capped at max_width
 * and the drag hint shown when the content is wider.
 */
#include "ui/HorizScrollList.h"

#include <algorithm>

#include "kit/Geometry.h"
#include "ui/Text.h"

namespace ui {

HorizScrollList::HorizScrollList(int w, int h, ScrollOptions o)
    : DragScrollWindow(o.maxSize > 0 ? o.maxSize : MAX_WIDTH, w, h, o), max_width(o.maxSize > 0 ? o.maxSize : MAX_WIDTH) {
    dragToScroll->x = (max_width - MAX_WIDTH) * 0.5 + 20;
    dragToScroll->y = h - 10;
    dragToScroll->visible = max_width < w;
    fitFrame();
}

void HorizScrollList::resize(int w, bool) {
    _width = w;
    dragToScroll->visible = max_width < w;
    fitFrame();
}

kit::Rectangle HorizScrollList::frameRect() const {
    return {-PAD, -PAD, static_cast<double>(std::min(max_width, _width) + 2 * PAD), static_cast<double>(_height + 2 * PAD)};
}

void HorizScrollList::slide(double d) {
    // With max_width 280 and _width 400, x stays between -120 and 0. Narrower content gives a
    // positive lower bound, which the outer min turns into 0.
    inner->x = std::min(0.0, std::max(static_cast<double>(max_width - _width), inner->x + d));
}

bool HorizScrollList::handle_frame() {
    glide();
    return Window::handle_frame();
}

} // namespace ui
