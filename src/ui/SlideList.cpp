#include "ui/SlideList.h"

#include "kit/Event.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ui {

namespace {
constexpr int LEFT_KEY = 0, RIGHT_KEY = 2;  // entries of Main::key_dir
// The arrows stand beside the page frame (drawn 4 pixels out from the window) and over the
// pages: the left one's ink ends at the frame's outer edge; the right one's cell ends at
// the screen's edge for a window of the usual width, its ink on the frame's border.
constexpr int ARROW_OUTSIDE = -20, ARROW_RIGHT_OF_WIDTH = 0;
constexpr uint32_t ARROW_PLATE = 0x000000;
constexpr double ARROW_PLATE_ALPHA = 0.5, PLATE_INSET = 2;
}  // namespace

SlideList::SlideList(int width, int height, bool closeButtonOn)
    : Window(width, height, {.align = WindowAlign::Centre, .frame = FrameStyle::None, .closeButton = closeButtonOn}),
      slide(std::make_shared<kit::Sprite>()) {
    auto page = std::make_shared<kit::Sprite>();
    drawFrame(*page);
    double arrowY = (height - ARROW_SIZE) / 2.0;
    left = std::make_shared<Text>(0xFFFFFF, ARROW_SIZE, 0, 0, std::string(1, LEFT_GLYPH));
    left->x = ARROW_OUTSIDE;
    left->y = arrowY;
    right = std::make_shared<Text>(0xFFFFFF, ARROW_SIZE, 0, 0, std::string(1, RIGHT_GLYPH));
    right->x = width + ARROW_RIGHT_OF_WIDTH;
    right->y = arrowY;
    slide->addChild(page);
    addChild(slide);
    // Each arrow on a dark plate of its own, so that its white reads over whatever the
    // screen shows beside the window (white clouds) and over the frame's border.
    for (auto* arrow : {left.get(), right.get()}) {
        auto plate = std::make_shared<kit::Sprite>();
        plate->graphics().beginFill(ARROW_PLATE, ARROW_PLATE_ALPHA);
        plate->graphics().drawRect(arrow->x + PLATE_INSET, arrow->y, ARROW_SIZE - 2 * PLATE_INSET, ARROW_SIZE);
        plate->graphics().endFill();
        plate->mouseEnabled = false;
        addChild(plate);
        plates.push_back(plate);
    }
    addChild(left);  // over the pages, whose frames they touch
    addChild(right);
    if (closeButton) addChild(closeButton);  // back on top
}

void SlideList::showControls(bool shown) {
    Window::showControls(shown);
    left->visible = right->visible = shown;
    for (auto& plate : plates) plate->visible = shown;
}

kit::Sprite* SlideList::page() const {
    int n = slide->numChildren();
    return n ? static_cast<kit::Sprite*>(slide->getChildAt(n - 1)) : nullptr;
}

void SlideList::initCur(int first) {
    cur = first;
    if (slide->numChildren() == 0) return;
    auto& page = *static_cast<kit::Sprite*>(slide->getChildAt(0));
    // The base constructor could only draw its own frame: the subclass's (which may be
    // taller) takes its place now that the subclass is built, as on every later page.
    page.graphics().clear();
    drawFrame(page);
    loadCur(page);
}

void SlideList::drawFrame(kit::Sprite& page) {
    Frame::drawFrame(page.graphics(), -PAD, -PAD, _width + 2 * PAD, _height + 2 * PAD);
}

void SlideList::updateCur(int direction) {
    auto page = std::make_shared<kit::Sprite>();
    drawFrame(*page);
    loadCur(*page);
    page->x = direction < 0 ? -SLIDE_SPAN : SLIDE_SPAN;
    slide->addChild(page);
}

bool SlideList::isMoving() const { return slide->numChildren() > 1; }

bool SlideList::turn(int step) {
    int start = cur, count = getMaxCur() + 1;
    if (count <= 0) return false;
    // Once round the series at most: a series with no page that may be shown stays put.
    for (int tries = 0; tries < count; ++tries) {
        cur += step;
        if (cur > getMaxCur()) cur = 0;
        if (cur < 0) cur = getMaxCur();
        if (canViewCur()) break;
    }
    if (cur == start || !canViewCur()) {
        cur = start;
        return false;
    }
    updateCur(step);
    return true;
}

bool SlideList::next() { return turn(1); }
bool SlideList::prev() { return turn(-1); }

void SlideList::stopListening() {
    if (kit::Stage* s = tracked) s->removeEventListener(kit::MouseEvent::MOUSE_MOVE, this, &SlideList::mouse_move);
    tracked = nullptr;
}

void SlideList::stopMove() {
    stopListening();
    slide->x = 0;
}

void SlideList::destroy(kit::Event& e) {
    stopListening();
    Window::destroy(e);
}

void SlideList::mouse_down(kit::MouseEvent& e) {
    Window::mouse_down(e);
    if (isPaused() || slide->numChildren() != 1 || slide->x != 0) return;
    if (closeButton && Main::containsPoint(*closeButton, e.stageX, e.stageY)) return;
    kit::Point p = globalToLocal({e.stageX, e.stageY});
    if (p.x < 0 || p.x > _width || p.y < 0 || p.y > _height) return;
    kit::Stage* s = stage();
    if (!s) return;
    tracked = s;
    s->addEventListener(kit::MouseEvent::MOUSE_MOVE, this, &SlideList::mouse_move);
    lastX = p.x;
}

void SlideList::mouse_move(kit::MouseEvent& e) {
    double px = globalToLocal({e.stageX, e.stageY}).x;
    slide->x += px - lastX;
    lastX = px;
    bool moved = false;
    if (slide->x > Main::DRAG_DELTA) {
        stopListening();
        moved = prev();
    } else if (slide->x < -Main::DRAG_DELTA) {
        stopListening();
        moved = next();
    } else {
        return;
    }
    if (!moved) slide->x = 0;
}

void SlideList::mouse_up(kit::MouseEvent& e) {
    stopListening();
    if (slide->numChildren() == 1) slide->x = 0;
    if (isPaused()) return;
    bool resting = slide->numChildren() == 1;
    if (Text::containsPoint(*left, e.stageX, e.stageY)) {
        if (resting) {
            Main::playSFX("click");
            prev();
        }
    } else if (Text::containsPoint(*right, e.stageX, e.stageY)) {
        if (resting) {
            Main::playSFX("click");
            next();
        }
    } else {
        windowMouseUp(e);
        return;
    }
    wasInside = false;
}

void SlideList::finishSlide() {
    slide->removeChildAt(0);
    slide->getChildAt(0)->x = 0;
    slide->x = 0;
}

void SlideList::enter_frame(kit::Event&) {
    if (!handle_frame()) return;
    if (slide->numChildren() == 1) {
        if (isPaused()) return;
        if (Main::key_dir[LEFT_KEY]) prev();
        else if (Main::key_dir[RIGHT_KEY]) next();
        return;
    }
    if (slide->getChildAt(1)->x >= 0) {
        slide->x -= SLIDE_STEP;
        if (slide->x > -SLIDE_SPAN) return;
    } else {
        slide->x += SLIDE_STEP;
        if (slide->x < SLIDE_SPAN) return;
    }
    finishSlide();
}

}  // namespace ui
