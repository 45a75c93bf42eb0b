#pragma once
// The window of one skill book: the book, which follower kinds may learn it, and the
// active and reserve followers as portraits, darkened where a follower cannot learn it.
// Teaching (from the book list), a learner's portrait leads to choosing the skill it
// replaces; the book is then used up, "holy" sounds and every window closes. Viewing
// (from a shop), any portrait shows the follower, and the shop adds its own button.
#include <memory>
#include <string>
#include <vector>

#include "ui/Window.h"

class Book;
class Follower;

namespace ui {

enum class BookMode { Teach, View };

class BookInfo : public Window {
public:
    static constexpr int WIDTH = 280, HEIGHT = 198;
    static constexpr int ACTIVE_Y = 37, RESERVE_Y = 95;

    explicit BookInfo(const Book& book, BookMode mode = BookMode::Teach);

    // The learners line: "TYPES: " with the restriction words, or alone when the
    // allowed types are shown as icons.
    static std::string learnersText(const Book& book);
    static void open_type_table();
    virtual void showTeam(const std::vector<std::shared_ptr<Follower>>& followers, const std::string& label,
                          double y);

    const Book& book;
    const BookMode mode;
    // The sprite with the allowed types' icons; null when every type may learn.
    kit::Sprite* typeIcons() const { return icons.get(); }

private:
    std::shared_ptr<kit::Sprite> icons;
};

}  // namespace ui
