#pragma once
// A window whose content, in one inner sprite, is dragged up and down and glides on
// after the release, slowing frame by frame. Subclasses fill `inner` with their rows
// and ask isMoving() before acting on a release, so a drag never selects a row.
#include <algorithm>

#include "ui/DragScrollWindow.h"

namespace ui {

class ScrollList : public DragScrollWindow {
public:
    static constexpr int MAX_HEIGHT = 184;

    ScrollList(int w, int h, ScrollOptions options = {});

    virtual void resize(int h, bool redraw = true);
    virtual int getBottom() const { return std::min(max_height, _height); }
    bool handle_frame() override;

protected:
    double along(const kit::Point& p) const override { return p.y; }
    void slide(double d) override;
    // Down to getBottom(), the frame's edges included.
    kit::Rectangle shownBand() const override;

    int max_height;
};

} // namespace ui
