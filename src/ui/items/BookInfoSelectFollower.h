#pragma once
// One follower portrait of the book window: darkened when the follower cannot learn the
// book. Teaching, a release on a learner opens its skill list to choose the skill to
// replace; viewing, a release on any portrait opens the follower's information.
#include <memory>

#include "kit/Sprite.h"

class Book;
class Follower;

namespace kit {
class MouseEvent;
}

namespace ui {
enum class BookMode;
}

namespace ui::_BookInfo {

class SelectFollower : public kit::Sprite {
public:
    static constexpr double DARK = 0.25;

    SelectFollower(std::shared_ptr<Follower> follower, double x, double y, const Book& book, BookMode mode);

    virtual void mouse_up(kit::MouseEvent& e);
    virtual void view_info(kit::MouseEvent& e);

    std::shared_ptr<Follower> follower;
    const Book& book;
    bool learner;

private:
    // The skill list's choice: teaches the book over the chosen skill and closes every window.
    void teach(int slot);
};

}  // namespace ui::_BookInfo
