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

    // The content's new height: the frame, the clip and the hint follow it. The frame
    // stands outside the content and is always redrawn, whatever redraw says.
    virtual void resize(int h, bool redraw = true);
    virtual int getBottom() const { return std::min(max_height, _height); }
    bool handle_frame() override;

    // Around the content down to getBottom(), Window::PAD outside it.
    kit::Rectangle frameRect() const override;

protected:
    // The hint's gap to the frame and to the screen's edge, and its smallest size.
    static constexpr int HINT_GAP = 1, HINT_SMALLEST = 5;
    // Where a list too high to be centred rests.
    static constexpr int TALL_TOP = 20;

    // The window's y once it has slid in: centred, or TALL_TOP for a tall list.
    virtual double restingTop() const;

    double along(const kit::Point& p) const override { return p.y; }
    void slide(double d) override;
    // Stands the hint beside the frame, at the window's x, as large as the room to the
    // screen's edge lets it be and short enough to end where the frame ends, below the
    // close button's corner (the text's size at most, never under HINT_SMALLEST).
    void placeHint();

    int max_height;
};

} // namespace ui
