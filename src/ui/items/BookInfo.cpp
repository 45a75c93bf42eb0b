/*
 * Lays out the whole window in the constructor: the book, its learners, two strips of followers
 * and the "Close" button. Bit t of book.types stands for type t, and a book that lacks some of the
 * bits gets a row of icons that leads to the type table. showTeam() makes one SelectFollower for
 * each follower and leaves it to that portrait to decide what a release does. The window stores a
 * reference to the book, so the book must outlive it.
 */
#include "ui/items/BookInfo.h"

#include "kit/MouseEvent.h"
#include "model/Book.h"
#include "model/EType.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/followers/TypeTable.h"
#include "ui/items/BookInfoSelectFollower.h"
#include "ui/items/BookList.h"

namespace ui {

namespace {
constexpr int BOOK_INFO_TYPE_COUNT = 17, BOOK_INFO_TYPE_ICON = 15, ALL_TYPES = (1 << BOOK_INFO_TYPE_COUNT) - 1;
constexpr double ICONS_X = 74.5, ICONS_Y = 36.5, ICON_STEP = 16;
constexpr int LEARNERS_Y = 39, BOOK_INFO_SELECT_Y = 176, BOOK_INFO_CLOSE_X = 194, CLOSE_Y = 172;
constexpr int HEADING_DY = 15, STRIP_DY = 28, BOOK_INFO_STRIP_W = 198, BOOK_INFO_STRIP_H = 41, BOOK_INFO_FIRST_X = 7,
              BOOK_INFO_STEP = 32, PORTRAIT_DY = 31;
constexpr uint32_t BOOK_INFO_WARNING = 0xFF6666;
}  // namespace

std::string BookInfo::learnersText(const Book& book) {
    // The constructor repeats this test to decide whether to draw icons. The two must agree, or
    // the line would show both words and icons, or neither. Bits above the 17 types are masked
    // out.
    if ((book.types & ALL_TYPES) != ALL_TYPES) return "TYPES: ";
    return "TYPES: " + book.getRestriction().value_or("All");
}

void BookInfo::open_type_table() { Main::openMenuLater(std::make_shared<TypeTable>()); }

BookInfo::BookInfo(const Book& b, BookMode m)
    : Window(WIDTH, HEIGHT, {.align = WindowAlign::Centre, .frame = FrameStyle::Textured}), book(b), mode(m) {
    BookList::addBook(book, *this, 4, 4);
    Label::add(*this, learnersText(book), 4, LEARNERS_Y);
    if ((book.types & ALL_TYPES) != ALL_TYPES) {
        icons = std::make_shared<kit::Sprite>();
        std::vector<double> cells;
        int k = 0;
        for (int t = 0; t < BOOK_INFO_TYPE_COUNT; ++t)
            if (book.types & (1 << t)) {
                // k counts the icons placed and t the types examined, so the row has no gaps: with
                // only types 2 and 5 allowed, cells 17 and 20 stand at x = 74.5 and 90.5.
                cells.insert(cells.end(),
                             {ICONS_X + ICON_STEP * k++, ICONS_Y, static_cast<double>(BOOK_INFO_TYPE_ICON + t)});
            }
        Main::drawCore(icons->graphics(), cells);
        icons->addEventListener(kit::MouseEvent::MOUSE_UP, this, [](kit::Event&) { open_type_table(); });
        addChild(icons);
    }
    showTeam(Main::player_team, "Active", ACTIVE_Y);
    showTeam(Main::player_reserves, "Reserve", RESERVE_Y);
    if (mode == BookMode::Teach)
        Label::add(*this, "Select Target", 4, BOOK_INFO_SELECT_Y, {.color = BOOK_INFO_WARNING});
    auto close = std::make_shared<Button>("Close", [this] { beginClose(); });
    close->x = BOOK_INFO_CLOSE_X;
    close->y = CLOSE_Y;
    addChild(close);
}

void BookInfo::showTeam(const std::vector<std::shared_ptr<Follower>>& followers, const std::string& label, double y) {
    Label::add(*this, mode == BookMode::Teach ? label + " Followers:" : "Can Learn " + label + ":", 4, y + HEADING_DY);
    Frame::drawFrame(graphics(), 4, y + STRIP_DY, BOOK_INFO_STRIP_W, BOOK_INFO_STRIP_H, true);
    // Portraits stand 32 apart: the third is at x = 7 + 64 = 71. In the active strip they sit at y
    // = 37 + 31 = 68, three below the frame's top edge at 65.
    for (size_t i = 0; i < followers.size(); ++i)
        addChild(std::make_shared<_BookInfo::SelectFollower>(
            followers[i], BOOK_INFO_FIRST_X + BOOK_INFO_STEP * static_cast<double>(i), y + PORTRAIT_DY, book, mode));
}

}  // namespace ui
