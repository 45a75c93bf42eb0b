#pragma once
// The bestiary's list: every numbered follower kind in one scrolling list, "???" for a
// kind not yet seen, the kind's name and the number owned for a seen one. A click on a
// seen kind's band opens its page above the list; a release that ends a drag opens
// nothing. The list is built once and does not follow changes while it is open.
#include <memory>

#include "ui/ScrollList.h"

namespace ui {

class Text;

class FollowerTypeList : public ScrollList {
public:
    static constexpr int WIDTH = 268, ROW = 16, FIRST_Y = 4, BAND_W = 260, BAND_TOP = -3;
    // The counts end short of the band, clear of the close button over the first row.
    static constexpr int COUNT_W = 256;
    static constexpr int CLOSE_SHIFT = 10;

    FollowerTypeList();

    // Turns a row's text into a link to the pages of the kind.
    virtual void makeLink(Text& text, int kind);
    // The kind shown on row i (the hidden kinds are skipped), and how many rows there are.
    static int kindOfRow(int row);
    static int rowCount();
};

}  // namespace ui
