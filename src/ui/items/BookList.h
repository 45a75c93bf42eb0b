#pragma once
// The inventory of skill books: one row per book kind the player owns, cheapest first.
// A release on a row closes the list and opens that book's window, from which it is
// taught. The list only reads the counts, while it is built. The class also owns the
// book painters every book row uses (the book window, the shops).
#include <memory>
#include <vector>

#include "ui/ScrollList.h"

class Book;

namespace ui {

class BookList : public ScrollList {
public:
    static constexpr int WIDTH = 280, ROW = 34, ROW_X = 4, ROW_Y = 4, EXTRA = 6, NAME_X = 36;
    static constexpr double OVERLAY_ALPHA = 0.25;
    static constexpr const char* EMPTY = "You have no books.";

    explicit BookList(const std::vector<int>& counts);

    static int count(const std::vector<int>& counts);
    static int SortBooks(const Book& a, const Book& b);
    static std::shared_ptr<kit::Sprite> addIcon(const Book& book, kit::Sprite& container, double x, double y, int count,
                                                bool highlighted, bool showName = true, bool showCount = false);
    static std::shared_ptr<kit::Sprite> addBook(const Book& book, kit::Sprite& container, double x, double y,
                                                int count = 0, bool highlighted = false, bool showCount = false);

private:
    void _addBook(const Book& book, int count, kit::Sprite& container, double x, double y);
};

}  // namespace ui
