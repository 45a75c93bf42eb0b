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

    virtual void resize(int w, bool redraw = true);
    bool handle_frame() override;

protected:
    double along(const kit::Point& p) const override { return p.x; }
    void slide(double d) override;
    // Across max_width, the frame's edges included.
    kit::Rectangle shownBand() const override;

    int max_width;
};

} // namespace ui
