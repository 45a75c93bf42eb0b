/*
 * Keeps one page sprite in the container and rebuilds it from cur when the page changes. Arrow
 * releases and key presses both end in turn, which looks for a page canViewCur allows and has
 * updateCur draw it. Drawing uses virtual functions a subclass overrides, so the constructor
 * cannot do it and leaves the first page to initCur.
 */
#include "PlaceholderSlideList.h"

#include "Main.h"
#include "kit/MouseEvent.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace {
constexpr int LEFT = 0, RIGHT = 2;  // entries of Main::key_dir
constexpr uint32_t ARROW_COLOUR = 0xFFFFFF;
}  // namespace

PlaceholderSlideList::PlaceholderSlideList(int width, int height, int start, bool closeButtonOn)
    : ui::Window(width, height, {.align = ui::WindowAlign::Centre, .modal = true, .frame = ui::FrameStyle::None,
                                 .closeButton = closeButtonOn}),
      cur(start) {
    container = std::make_shared<kit::Sprite>();
    addChild(container);
    prevArrow = std::make_shared<ui::Text>(ARROW_COLOUR, ARROW_SIZE, 20, 1, "<");
    prevArrow->x = -20;
    prevArrow->y = height * 0.5 - 10;
    nextArrow = std::make_shared<ui::Text>(ARROW_COLOUR, ARROW_SIZE, 20, 1, ">");
    nextArrow->x = width - 2;
    nextArrow->y = height * 0.5 - 10;
    addChild(prevArrow);
    addChild(nextArrow);
    if (closeButton) addChild(closeButton);  // above the pages
}

// With a negative start no page is built, and page() stays null until a turn finds one.
void PlaceholderSlideList::initCur() {
    if (cur >= 0) updateCur();
}

void PlaceholderSlideList::drawFrame(kit::Sprite& page) {
    ui::Frame::drawFrame(page.graphics(), -PAD, -PAD, _width + 2 * PAD, _height + 2 * PAD);
}

void PlaceholderSlideList::updateCur() {
    if (current) container->removeChild(current.get());
    current = std::make_shared<kit::Sprite>();
    drawFrame(*current);
    loadCur(*current);
    container->addChild(current);
}

void PlaceholderSlideList::turn(int step) {
    // At most count steps are tried, enough to pass every page once and come back to the start.
    int count = getMaxCur() + 1, start = cur;
    for (int tries = 0; tries < count; ++tries) {
        // Adding count before the second remainder keeps a backward step in range: with 3 pages,
        // -1 from page 0 gives (-1 + 3) % 3 = 2.
        cur = ((cur + step) % count + count) % count;
        if (canViewCur()) break;
    }
    // When no page can be viewed cur goes back to its old value, and the page on show is not
    // rebuilt.
    if (!canViewCur()) cur = start;
    if (cur != start) updateCur();
}

void PlaceholderSlideList::next() { turn(1); }

void PlaceholderSlideList::prev() { turn(-1); }

void PlaceholderSlideList::mouse_up(kit::MouseEvent& e) { slideMouseUp(e); }

void PlaceholderSlideList::slideMouseUp(kit::MouseEvent& e) {
    if (!isPaused()) {
        for (auto [arrow, step] : {std::pair{prevArrow.get(), -1}, std::pair{nextArrow.get(), 1}}) {
            if (!ui::Text::containsPoint(*arrow, e.stageX, e.stageY, ARROW_SIZE)) continue;
            Main::playSFX("click");
            turn(step);
            wasInside = false;
            return;
        }
    }
    windowMouseUp(e);
}

void PlaceholderSlideList::enter_frame(kit::Event& e) {
    ui::Window::enter_frame(e);
    bool left = Main::key_dir[LEFT], right = Main::key_dir[RIGHT];
    bool active = isTopOfStack() && !_close;
    if (active && left && !leftHeld) prev();
    if (active && right && !rightHeld) next();
    // Stored even while the window is inactive, so a key already held when it becomes the top
    // window turns nothing until it is pressed again.
    leftHeld = left;
    rightHeld = right;
}
