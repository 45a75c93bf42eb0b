#pragma once
// The drag-and-glide machinery shared by the vertical and sideways scrolling lists:
// content in one inner sprite, dragged along one axis and gliding on after the
// release, slowing frame by frame. Subclasses say which axis and lay out the hint;
// they ask isMoving() before acting on a release, so a drag never acts as a click.
// The list's frame stands still around the part of the content that shows, drawn with
// the window's backdrop, and the content is clipped to the band inside it: rows slide
// under the frame's edges and never over them, nor under a header or footer the list
// keeps in place; what lies outside the band is neither drawn nor clicked. The hint
// stands beside the frame (or on a bar of its own where the list leaves no room beside it).
#include <limits>
#include <memory>
#include <string>

#include "ui/Window.h"

namespace kit {
struct Point;
}

namespace ui {

class Text;

// How a scrolling list is made, e.g. ScrollList(280, h, {.closeButton = true}).
struct ScrollOptions {
    bool closeButton = false;
    bool frame = true;  // a frame around the content
    // The frame's background: textured, or flat black of that alpha.
    FrameStyle look = FrameStyle::Textured;
    double alpha = 0.5;
    bool modal = true;
    int maxSize = 0;  // the longest stretch shown along the axis; 0 takes the list's own
};

class DragScrollWindow : public Window {
public:
    static constexpr double DECAY = 0.75;
    // The gap between a framed list's top and bottom borders and the rows that show.
    static constexpr int ROW_CLEARANCE = 1;

    virtual bool isMoving() const;
    // A drag that began inside: each move adds to the velocity; the release ends it.
    void drag_move(kit::MouseEvent& e) override;
    void drag_end(kit::MouseEvent& e) override;

    void mouse_down(kit::MouseEvent& e) override;
    void mouse_up(kit::MouseEvent& e) override;

    kit::Sprite& content() const { return *inner; }
    Text& hint() const { return *dragToScroll; }
    double getVelocity() const { return velocity; }
    double getMoved() const { return moved; }

    // The hint's 18 bytes: two arrow glyphs around " Drag To Scroll ".
    static std::string hintText();

    // The band of the content that shows, in the window's coordinates: inside the frame
    // (clear of its top and bottom borders) when the list has one, and between the bars
    // that stand over its edges.
    kit::Rectangle shownBand() const;
    // Keeps the rows between top and bottom (window y) where the window stands a bar over
    // the content's edge: a title bar, a header, a footer. Refits the clip.
    void keepRowsWithin(double top, double bottom = std::numeric_limits<double>::infinity());
    // Where the list's frame is drawn (when it has one), in the window's coordinates.
    virtual kit::Rectangle frameRect() const = 0;
    bool isFramed() const { return framed; }

protected:
    // A window windowW wide whose content is w by h.
    DragScrollWindow(int windowW, int w, int h, const ScrollOptions& options);

    // The pointer's coordinate along the scrolling axis.
    virtual double along(const kit::Point& p) const = 0;
    // Moves the content by d along the axis, kept within its bounds.
    virtual void slide(double d) = 0;
    // One frame of gliding: moves by the whole part of the velocity and lets it decay.
    void glide();
    // Paints the backdrop and the frame and fits the content's clip to shownBand(): when
    // the list is made, when it is resized, and when a subclass moves its header or footer.
    void fitFrame();

    std::shared_ptr<kit::Sprite> inner;
    std::shared_ptr<kit::Sprite> clip;  // the content's mask: neither drawn nor hit
    const bool framed;
    const FrameStyle look;
    const double lookAlpha;
    double rowsTop = -std::numeric_limits<double>::infinity();
    double rowsBottom = std::numeric_limits<double>::infinity();
    const bool catchesEveryPress;  // made modal: its backdrop covers the screen
    std::shared_ptr<Text> dragToScroll;
    double last = std::numeric_limits<double>::infinity();
    double moved = 0;
    double velocity = 0;
};

} // namespace ui
