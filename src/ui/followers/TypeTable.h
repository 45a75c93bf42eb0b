#pragma once
// The effectiveness of the 17 damage types against each other: a grid of marks that
// scrolls between a fixed header of defending types (under its "Defender" bar, where the
// close button rests) and a fixed legend, beside a fixed "Attacker" label. A release on a
// type's icon names it; one on a marked cell says in words what the mark means. It only
// shows; a release that ends a drag does nothing.
#include "ui/ScrollList.h"

namespace ui {

class TypeTable : public ScrollList {
public:
    static constexpr int WIDTH = 288, CELL = 16, TYPES = 17;
    static constexpr int EFFECTIVE_CELL = 14, INEFFECTIVE_CELL = 13, FIRST_TYPE_CELL = 15;

    TypeTable();

    // Opens the name box of type t (0 to 16); anything else does nothing.
    static void getType(int t);
    // The cell of the grid an attack of type r against type c shows: a mark cell or -1.
    static int markFor(int r, int c);
    virtual void getTypeDetail(kit::MouseEvent& e);
    virtual void getDetail(kit::MouseEvent& e);

    kit::Sprite& header() const { return *head; }

protected:
    double restingTop() const override;

private:
    std::shared_ptr<kit::Sprite> head;
};

}  // namespace ui
