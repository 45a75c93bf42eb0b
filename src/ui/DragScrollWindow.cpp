/*
 * Turns a press and its moves into a velocity, and the velocity into movement of the inner sprite.
 * mouse_down() notes where the press began, drag_move() adds each step to the velocity, and
 * glide(), run once a frame, slides the content and slows it. Releases are told apart by the
 * distance glided since the press: past Main::DRAG_DELTA it was a drag, otherwise it may close the
 * window. fitFrame() draws the frame and cuts the mask that hides rows outside the band.
 */
#include "ui/DragScrollWindow.h"

#include <algorithm>
#include <cmath>

#include "kit/Geometry.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ui {

std::string DragScrollWindow::hintText() { return "\x83 Drag To Scroll \x84"; }

DragScrollWindow::DragScrollWindow(int windowW, int w, int h, const ScrollOptions& o)
    : Window(windowW, h,
             {.align = WindowAlign::Centre, .modal = o.modal, .frame = FrameStyle::None, .closeButton = o.closeButton}),
      framed(o.frame),
      look(o.look),
      lookAlpha(o.alpha),
      catchesEveryPress(o.modal) {
    // The base window was made windowW wide; from here on _width is the content's width, which
    // fitFrame() measures from.
    _width = w;
    inner = std::make_shared<kit::Sprite>();
    addChildAt(inner, 0);
    dragToScroll = std::make_shared<Text>(0xFFFFFF, 10, 0, 0, hintText());
    dragToScroll->mouseEnabled = false;
    addChild(dragToScroll);
}

kit::Rectangle DragScrollWindow::shownBand() const {
    kit::Rectangle r = frameRect();
    // Inside the frame, and a pixel short of its top and bottom borders: a row the band
    // cuts there reads as passing under the frame rather than over its border.
    constexpr int B = Frame::BORDER, GAP = ROW_CLEARANCE;
    if (framed) r = {r.x + B, r.y + B + GAP, r.width - 2 * B, r.height - 2 * (B + GAP)};
    // The bars' limits are infinite until keepRowsWithin() sets them, which leaves the frame's own
    // edges in force. Limits that cross give an empty band, not a negative height.
    const double top = std::max(r.y, rowsTop), bottom = std::min(r.bottom(), rowsBottom);
    return {r.x, top, r.width, std::max(0.0, bottom - top)};
}

void DragScrollWindow::keepRowsWithin(double top, double bottom) {
    rowsTop = top;
    rowsBottom = bottom;
    fitFrame();
}

// Redraws everything from the current size, so it can be called again after a change; the mask
// sprite is made on the first call only. This class's constructor cannot make that call, as
// frameRect() is still pure virtual there.
void DragScrollWindow::fitFrame() {
    kit::Rectangle f = frameRect();
    auto& back = graphics();
    back.clear();
    if (catchesEveryPress)
        drawBackdrop();
    else  // a list that is not modal catches presses on its own area only
        Frame::drawFrame(back, -PAD, -PAD, _width + 2 * PAD, _height + 2 * PAD, true, 0x000000, Frame::DIALOG_ALPHA);
    if (framed)
        Frame::drawFrame(back, f.x, f.y, static_cast<int>(f.width), static_cast<int>(f.height),
                         look == FrameStyle::Flat, Frame::DIALOG_BG, lookAlpha);
    if (!clip) {
        clip = std::make_shared<kit::Sprite>();
        addChild(clip);
        inner->setMask(clip);
    }
    kit::Rectangle band = shownBand();
    auto& g = clip->graphics();
    g.clear();
    g.beginFill(0x000000);
    g.drawRect(band.x, band.y, band.width, band.height);
    g.endFill();
}

// last is finite only from a press inside until drag_end(), so content still gliding after the
// release does not count as moving.
bool DragScrollWindow::isMoving() const { return !std::isinf(last) && moved > Main::DRAG_DELTA; }

void DragScrollWindow::mouse_down(kit::MouseEvent& e) {
    kit::Point p = globalToLocal({e.stageX, e.stageY});
    wasInside = containsPt(p);
    if (isPaused()) return;
    // A press on the close button starts no drag; mouse_up() deals with its release.
    if (closeButton && Main::containsPoint(*closeButton, e.stageX, e.stageY)) return;
    if (!listenedStage()) return;
    beginDrag(wasInside);
    if (wasInside) {
        last = along(p);
        moved = 0;
    }
}

void DragScrollWindow::drag_move(kit::MouseEvent& e) {
    double now = along(globalToLocal({e.stageX, e.stageY}));
    velocity += now - last;
    last = now;
}

void DragScrollWindow::drag_end(kit::MouseEvent& e) {
    endDrag();
    if (!std::isinf(last)) {
        last = std::numeric_limits<double>::infinity();
        if (moved > Main::DRAG_DELTA) {
            wasInside = false;
            return;
        }
    }
    if (isPaused()) return;
    // Closing by a click outside needs both the press and the release outside, so a press that
    // began on the list cannot dismiss it.
    if (!wasInside) {
        kit::Point q = inner->globalToLocal({e.stageX, e.stageY});
        if (modal && !containsPt(q)) beginClose();
    }
    wasInside = false;
}

void DragScrollWindow::mouse_up(kit::MouseEvent& e) {
    if (isPaused()) return;
    if (!isMoving() && closeButton && Main::containsPoint(*closeButton, e.stageX, e.stageY)) {
        Main::playSFX("click");
        beginClose();
    }
}

void DragScrollWindow::glide() {
    if (velocity == 0) return;
    if (std::abs(velocity) >= 1) {
        // Distance is counted here and not in drag_move(), so a drag registers only once a frame
        // has moved the content. A velocity of 8 slides by 8, then 6, then 4 (from 4.5), and stops
        // once it falls below 1.
        moved += std::abs(velocity);
        slide(std::floor(velocity));
        velocity *= DECAY;
    } else {
        velocity = 0;
    }
}

} // namespace ui
