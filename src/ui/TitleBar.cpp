#include "ui/TitleBar.h"

#include "kit/Sprite.h"
#include "ui/DragScrollWindow.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Window.h"

namespace ui {

std::shared_ptr<kit::Sprite> TitleBar::bar(int width, double y) {
    auto s = std::make_shared<kit::Sprite>();
    s->y = y;
    Frame::drawFrame(s->graphics(), 0, 0, width, HEIGHT);
    return s;
}

std::shared_ptr<kit::Sprite> TitleBar::add(Window& window, int width, const std::string& title, CloseButtonShift shift) {
    if (shift == CloseButtonShift::Right)
        if (auto* close = window.getCloseButton()) close->x += CLOSE_SHIFT;
    auto s = bar(width, Y);
    Label::add(*s, title, 0, TITLE_Y, {.width = width, .align = TextAlign::Centre});
    window.addChildAt(s, BELOW_CONTENT);
    if (auto* list = dynamic_cast<DragScrollWindow*>(&window)) list->keepRowsWithin(Y + HEIGHT);
    return s;
}

}  // namespace ui
