#include "ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "kit/Geometry.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ui {

ScrollList::ScrollList(int w, int h, ScrollOptions o)
    : DragScrollWindow(w, w, h, o), max_height(o.maxSize > 0 ? o.maxSize : MAX_HEIGHT) {
    dragToScroll->rotation = 90;
    dragToScroll->y = (max_height - MAX_HEIGHT) * 0.5 + 20;
    dragToScroll->visible = max_height < h;
    placeHint();
    fitFrame();
}

void ScrollList::resize(int h, bool) {
    _height = h;
    dragToScroll->visible = max_height < h;
    fitFrame();
}

double ScrollList::restingTop() const {
    // A list too high to be centred rests near the top of the screen.
    return std::max((Main::HEIGHT - _height) * 0.5, static_cast<double>(TALL_TOP));
}

kit::Rectangle ScrollList::frameRect() const {
    return {-PAD, -PAD, static_cast<double>(_width + 2 * PAD), static_cast<double>(getBottom() + 2 * PAD)};
}

void ScrollList::placeHint() {
    // Turned a quarter clockwise, the hint reads downwards and spans its size to the left of its x.
    const double from = _width + (framed ? PAD : 0) + HINT_GAP;
    const double room = std::floor(Main::WIDTH - x - HINT_GAP - from);
    // Along the list it runs from its y down to the frame's bottom, not past it onto what
    // lies below (the battle's hotbar, when a list opens over a battle).
    const double length = max_height + (framed ? PAD : 0) - dragToScroll->y;
    const double cells = static_cast<double>(hintText().size());
    const double size = std::clamp(std::min(room, std::floor(length / cells)), static_cast<double>(HINT_SMALLEST),
                                   static_cast<double>(Text::FONT_SZ));
    dragToScroll->scaleX = dragToScroll->scaleY = size / Text::FONT_HT;
    dragToScroll->x = from + size;
}

void ScrollList::slide(double d) {
    inner->y = std::min(0.0, std::max(static_cast<double>(max_height - _height), inner->y + d));
}

bool ScrollList::handle_frame() {
    glide();
    if (!_close && !modal) return true;
    double top = restingTop();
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
