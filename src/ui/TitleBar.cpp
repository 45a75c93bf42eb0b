#include "ui/TitleBar.h"

#include "kit/Sprite.h"
#include "ui/DragScrollWindow.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Text.h"
#include "ui/Window.h"

namespace ui {

std::shared_ptr<kit::Sprite> TitleBar::bar(int width, double y) {
    auto s = std::make_shared<kit::Sprite>();
    s->y = y;
    Frame::drawFrame(s->graphics(), 0, 0, width, HEIGHT);
    return s;
}

std::shared_ptr<kit::Sprite> TitleBar::add(Window& window, int width, const std::string& title, CloseButtonShift shift) {
    auto* close = window.getCloseButton();
    if (close && shift == CloseButtonShift::Right) close->x += CLOSE_SHIFT;
    window.keepCloseButtonOnScreen();
    // A title that would run under the close button (kept inside the screen) is centred
    // on the part of the bar left of it instead.
    int across = width;
    const double titleRight = (width + Text::FONT_SZ * static_cast<double>(title.size())) / 2;
    if (close && titleRight > close->x) across = static_cast<int>(close->x);
    auto s = bar(width, Y);
    Label::add(*s, title, 0, TITLE_Y, {.width = across, .align = TextAlign::Centre});
    window.addChildAt(s, BELOW_CONTENT);
    if (auto* list = dynamic_cast<DragScrollWindow*>(&window)) list->keepRowsWithin(Y + HEIGHT);
    return s;
}

}  // namespace ui
