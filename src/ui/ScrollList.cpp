#include "ui/ScrollList.h"

#include <algorithm>

#include "kit/Geometry.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ui {

ScrollList::ScrollList(int w, int h, ScrollOptions o)
    : DragScrollWindow(w, w, h, o), max_height(o.maxSize > 0 ? o.maxSize : MAX_HEIGHT) {
    dragToScroll->rotation = 90;
    dragToScroll->x = w + 10;
    dragToScroll->y = (max_height - MAX_HEIGHT) * 0.5 + 20;
    dragToScroll->visible = max_height < h;
    clipContent();
}

void ScrollList::resize(int h, bool redraw) {
    _height = h;
    if (redraw) {
        inner->graphics().clear();
        Frame::drawFrame(inner->graphics(), -4, -4, _width + 8, h + 8);
    }
    dragToScroll->visible = max_height < h;
    clipContent();
}

kit::Rectangle ScrollList::shownBand() const {
    return {-PAD, -PAD, static_cast<double>(_width + 2 * PAD), static_cast<double>(getBottom() + 2 * PAD)};
}

void ScrollList::slide(double d) {
    inner->y = std::min(0.0, std::max(static_cast<double>(max_height - _height), inner->y + d));
}

bool ScrollList::handle_frame() {
    glide();
    if (!_close && !modal) return true;
    double top = (224 - _height) * 0.5;
    if (top < 20) top = 20;
    double step = (216 - top) * 0.25;
    if (_close) {
        y += step;
        if (y >= 216) {
            onClose();
            if (parent()) parent()->removeChild(this);
        }
        return false;
    }
    if (y > top) {
        y = std::max(top, y - step);  // a list that grew while it came in stops at its place all the same
        return false;
    }
    return true;
}

} // namespace ui
