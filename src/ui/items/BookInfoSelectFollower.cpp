/*
 * Draws one follower and settles at construction whether it can learn the book and which handler a
 * release gets; when teaching, a non-learner gets none. The teaching path runs from mouse_up(),
 * which opens a ShowSkills in replace mode, through that list's callback to teach().
 */
#include "ui/items/BookInfoSelectFollower.h"

#include "draw/FollowerFigure.h"
#include "draw/Shade.h"
#include "kit/MouseEvent.h"
#include "model/Book.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "ui/followers/FollowerInfo.h"
#include "ui/followers/ShowSkills.h"
#include "ui/items/BookInfo.h"

namespace ui::_BookInfo {

SelectFollower::SelectFollower(std::shared_ptr<Follower> f, double px, double py, const Book& b, BookMode mode)
    : follower(std::move(f)), book(b), learner(b.canLearn(*follower)) {
    FollowerFigure::drawFollower(graphics(), *follower, 0, 0);
    x = px;
    y = py;
    if (!learner) Shade::darken(*this, DARK);
    if (mode == BookMode::View)
        addEventListener(kit::MouseEvent::MOUSE_UP, this, &SelectFollower::view_info);
    else if (learner)
        addEventListener(kit::MouseEvent::MOUSE_UP, this, &SelectFollower::mouse_up);
}

void SelectFollower::view_info(kit::MouseEvent&) {
    Main::openMenuLater(std::make_shared<FollowerInfo>(follower));
    Main::playSFX("click");
}

void SelectFollower::mouse_up(kit::MouseEvent&) {
    // Over the book window, in the container that holds it.
    auto* holder = parent() ? parent()->parent() : nullptr;
    // The list needs a container two levels up; a portrait without one ignores the release.
    if (!holder) return;
    // The skill list holds the portrait only weakly, so it does not keep it alive, and a choice
    // made after the portrait is gone does nothing.
    std::weak_ptr<SelectFollower> self = sharedAs<SelectFollower>();
    holder->addChild(std::make_shared<ShowSkills>(follower, [self](int slot) {
        if (auto s = self.lock()) s->teach(slot);
    }, book.skill));
    Main::playSFX("click");
}

void SelectFollower::teach(int slot) {
    // The window holding this portrait may go with the others: keep it until the book is used.
    auto keep = sharedAs<SelectFollower>();
    Main::closeAll();
    book.use(*follower, slot);
}

}  // namespace ui::_BookInfo
