#pragma once
// The sideways scrolling list: content wider than the screen, in one inner sprite,
// dragged left and right and gliding on after the release. Subclasses ask isMoving()
// before acting on a release, so a drag never acts as a click.
#include "ui/DragScrollWindow.h"

namespace ui {

class HorizScrollList : public DragScrollWindow {
public:
    static constexpr int MAX_WIDTH = 280;

    HorizScrollList(int w, int h, ScrollOptions options = {});

    // The content's new width; the frame and the clip follow it.
    virtual void resize(int w, bool redraw = true);
    bool handle_frame() override;
    // Around the part of the content that shows (max_width at most), Window::PAD outside it.
    kit::Rectangle frameRect() const override;

protected:
    double along(const kit::Point& p) const override { return p.x; }
    void slide(double d) override;

    int max_width;
};

} // namespace ui
