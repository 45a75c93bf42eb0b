/*
 * Stacks rows in a scrolling window: a subclass creates a row, fills it and passes it to addRow(),
 * which hooks its release and records it.
 */
#include "ui/lab/LabList.h"

#include "kit/MouseEvent.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/TitleBar.h"

namespace ui {

LabList::LabList(int width, int height, const std::string& title, OnChoice choice)
    : ScrollList(width, height, {.closeButton = true}), onChoice(choice) {
    TitleBar::add(*this, width, title);
}

// The position comes from the rows recorded so far, so each framed row must go through addRow()
// before the next is made: at height 30 the third lands at 60.
std::shared_ptr<kit::Sprite> LabList::framedRow(int height) {
    auto row = std::make_shared<kit::Sprite>();
    row->y = height * static_cast<double>(rows.size());
    Frame::drawFrame(row->graphics(), 0, 0, _width, height, true);
    inner->addChild(row);
    return row;
}

void LabList::addRow(const std::shared_ptr<kit::Sprite>& row, std::function<void()> choice) {
    row->addEventListener(kit::MouseEvent::MOUSE_UP, this, [this, choice = std::move(choice)](kit::Event&) {
        if (isPaused() || isMoving()) return;
        Main::playSFX("click");
        if (onChoice == OnChoice::Close) beginClose();
        choice();
    });
    rows.push_back(row);
}

}  // namespace ui
