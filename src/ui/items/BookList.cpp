/*
 * Picks the held books out of the catalogue, sorts them and paints one row for each, with a
 * listener that swaps the list for the chosen book's window. The painting is layered: addIcon()
 * draws the cover, name and count, addBook() adds the description, and _addBook() adds the click.
 * The first two are static and take a container, so they work without a list.
 */
#include "ui/items/BookList.h"

#include <algorithm>

#include "kit/MouseEvent.h"
#include "model/Book.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "ui/Label.h"
#include "ui/items/BookInfo.h"
#include "ui/items/Description.h"
#include "ui/items/Stock.h"

namespace ui {

// An empty inventory still gets the height of one row, which holds the EMPTY message. Two rows
// give a content height of 2 * 34 + 6 = 74.
int BookList::count(const std::vector<int>& counts) { return std::max(1, Stock::owned(counts)); }

// Negative when a is cheaper: costs of 50 and 80 give -30. Equal costs give 0.
int BookList::SortBooks(const Book& a, const Book& b) { return a.cost - b.cost; }

std::shared_ptr<kit::Sprite> BookList::addIcon(const Book& book, kit::Sprite& container, double x, double y, int count,
                                               bool highlighted, bool showName, bool showCount) {
    auto icon = std::make_shared<kit::Sprite>();
    const int backdrop = Main::getBGForType(skill::Skill::list.at(book.skill).type);
    // Book pictures come after the item pictures, so the index skips one for each entry of
    // Item::list: with 20 items, book 3 is at ITEM_ST + 23.
    const int picture = Main::ITEM_ST + static_cast<int>(Item::list.size()) + book.id;
    Main::drawCore(icon->graphics(), {0.5, 0.5, static_cast<double>(backdrop), 0.5, 0.5, static_cast<double>(picture)});
    auto overlay = Main::createCoreSprite(Main::SKILL_ST + book.skill);
    // The taught skill's picture lies faintly over the cover, which stays visible through it.
    overlay->alpha = OVERLAY_ALPHA;
    icon->addChild(overlay);
    icon->x = x;
    icon->y = y;
    container.addChild(icon);
    if (showName) Label::add(*icon, book.name, NAME_X, 0, {.color = highlighted ? Main::LINK_COL : 0xFFFFFF});
    // A count of 0 or 1 is hidden unless showCount asks for it. The label goes on the container
    // after the icon, so it needs x and y itself and lies on top; with its mouse input off, it
    // does not take the icon's releases.
    if (showCount || count > 1)
        Label::add(container, std::to_string(count), x, y + 19, {.width = 29, .align = TextAlign::Right, .mouse = false});
    return icon;
}

std::shared_ptr<kit::Sprite> BookList::addBook(const Book& book, kit::Sprite& container, double x, double y, int count,
                                               bool highlighted, bool showCount) {
    auto icon = addIcon(book, container, x, y, count, highlighted, true, showCount);
    Description::addLines(container, book.getDesc(), x + NAME_X, y + Description::LINE);
    return icon;
}

BookList::BookList(const std::vector<int>& counts)
    : ScrollList(WIDTH, ROW * count(counts) + EXTRA, {.closeButton = true}) {
    auto owned = Stock::held(Book::list, counts, SortBooks);
    if (owned.empty()) {
        Label::add(*inner, EMPTY, ROW_X, 15, {.width = WIDTH - 2 * ROW_X, .align = TextAlign::Centre});
        return;
    }
    for (size_t i = 0; i < owned.size(); ++i)
        _addBook(*owned[i], Stock::at(counts, owned[i]->id), *inner, ROW_X, ROW_Y + ROW * static_cast<double>(i));
}

void BookList::_addBook(const Book& book, int n, kit::Sprite& container, double x, double y) {
    auto icon = addBook(book, container, x, y, n, true);
    // The listener captures this id by value and looks the book up again on release, which relies
    // on a book's id being its place in Book::list.
    const int id = book.id;
    icon->addEventListener(kit::MouseEvent::MOUSE_UP, this, [this, id](kit::Event&) {
        if (isPaused() || isMoving()) return;
        beginClose();
        Main::openMenuLater(std::make_shared<BookInfo>(Book::list.at(id)));
        Main::playSFX("click");
    });
}

}  // namespace ui
