/*
 * Paints a grid of type modifiers into the scrolling inner sprite and puts the parts that must
 * stay still beside it as separate children. Painting and clicking both ask markFor(), so the
 * words in a box agree with the mark on the cell. Each click handler converts the release to the
 * coordinates of the sprite it belongs to, then to type indices, and openTypeBox() shows the
 * result. The first band on each axis holds icons, so type t starts at CELL * (t + 1).
 */
#include "ui/followers/TypeTable.h"

#include <cmath>

#include "kit/Graphics.h"
#include "kit/MouseEvent.h"
#include "model/EType.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "ui/TextCode.h"
#include "ui/TextLines.h"
#include "ui/TitleBar.h"

namespace ui {

namespace {
constexpr uint32_t LINE_COLOUR = 0xFFFFFF;
constexpr double LINE_ALPHA = 0.9;
constexpr double CELL_OFFSET = 0.5;
constexpr int GRID_END = TypeTable::CELL * (TypeTable::TYPES + 1);  // 288
// The table stands lower than other tall lists: the close button rests on the end of the
// "Defender" bar, above the header, clear of the last column's icon (moved right as far as
// its mark can go while the mark stays on the screen).
constexpr int TABLE_TOP = 32, TABLE_CLOSE_SHIFT = 6, TABLE_CLOSE_Y = -32;
// The grid shows between the header and the legend.
constexpr int LEGEND_H = 22, GRID_SHOWN = Main::HEIGHT - TABLE_TOP - LEGEND_H - 1;  // 169
// Glyphs are counted from character 33 here, so 'X' (88) becomes 55.
constexpr int HEADER_W = 290, X_GLYPH = 'X' - 33;
constexpr double X_AT = 3.5;
// "Attacker" reads upwards beside the frame, along the band of the grid that shows.
constexpr int ATTACKER_X = -14;
constexpr int INEFFECTIVE_X = 140, LEGEND_TEXT_X = 20, INEFFECTIVE_TEXT_X = 160, LEGEND_TEXT_Y = 6;
constexpr double EFFECTIVE_ABOVE = 1.1, INEFFECTIVE_BELOW = 0.9;
constexpr int BOX_COLUMNS = 30, SECOND_ICON_X = 80, LINE_H = 14;
constexpr double TABLE_ICON_Y = -3.5;

// The codes of a box's text: instant mode, and the colours of the name and the verdicts.
constexpr char TABLE_INSTANT = '\xC0', PLAIN = '\x01', BAD = '\x02', GOOD = '\x04', TABLE_NAME = '\x05';

// The two leading spaces leave room for the type icon, which is painted separately over the start
// of the name.
std::string typeLead(int t) { return std::string{TABLE_INSTANT} + "  " + TABLE_NAME + TABLE_INSTANT + EType::name(t); }

// icons is a flat list of x, y and cell triples in the box's own coordinates. Their places must
// match the lines of text, since nothing here ties them together.
void openTypeBox(const std::string& text, int lines, std::vector<double> icons) {
    auto box = std::make_shared<DialogBox>(text, nullptr, DialogBoxOptions{.columns = BOX_COLUMNS, .lines = lines});
    Main::drawCore(box->graphics(), icons);
    Main::openMenuLater(box);
}
}  // namespace

int TypeTable::markFor(int r, int c) {
    double m = EType::getTypeMod(r, c);
    // A modifier of 1.5 gives the effective mark and 0.5 the ineffective one; 0.9 to 1.1 inclusive
    // counts as neutral and gives -1.
    if (m > EFFECTIVE_ABOVE) return EFFECTIVE_CELL;
    if (m < INEFFECTIVE_BELOW) return INEFFECTIVE_CELL;
    return -1;
}

TypeTable::TypeTable()
    : ScrollList(WIDTH, WIDTH, {.closeButton = true, .maxSize = GRID_SHOWN}), head(std::make_shared<kit::Sprite>()) {
    closeButton->x += TABLE_CLOSE_SHIFT;
    closeButton->y = TABLE_CLOSE_Y;
    auto& g = inner->graphics();
    std::vector<double> grid, columns;
    g.beginFill(LINE_COLOUR, LINE_ALPHA);
    for (int i = 0; i < TYPES; ++i) {
        double at = CELL * (i + 1) + CELL_OFFSET;
        // Draws only the leading edges of type i's column and row; the outer edges at 288 follow
        // after the loop.
        g.drawRect(CELL * (i + 1), CELL, 1, WIDTH - CELL);
        g.drawRect(CELL, CELL * (i + 1), WIDTH - CELL, 1);
        // Column icons are gathered apart from the rest because they are painted on the fixed
        // header, while row icons and marks must scroll with inner.
        columns.insert(columns.end(), {at, CELL_OFFSET, static_cast<double>(FIRST_TYPE_CELL + i)});
        grid.insert(grid.end(), {CELL_OFFSET, at, static_cast<double>(FIRST_TYPE_CELL + i)});
        // i is the attacking row and j the defending column, the order markFor() expects; swapping
        // them would mirror the table.
        for (int j = 0; j < TYPES; ++j)
            if (int mark = markFor(i, j); mark >= 0)
                grid.insert(grid.end(), {CELL * (j + 1) + CELL_OFFSET, at, static_cast<double>(mark)});
    }
    // Closes the right side, then the bottom. The extra 1 in the height fills the corner pixel at
    // (288, 288).
    g.drawRect(GRID_END, CELL, 1, GRID_END - CELL + 1);
    g.drawRect(CELL, GRID_END, GRID_END - CELL, 1);
    g.endFill();
    Main::drawCore(g, grid);
    inner->addEventListener(kit::MouseEvent::MOUSE_UP, this, &TypeTable::getDetail);

    auto& hg = head->graphics();
    kit::Matrix shift;
    // Moves the texture's origin to the same -0.5 corner as the rectangle below, so that the
    // pattern starts at the bar's edge.
    shift.tx = shift.ty = -CELL_OFFSET;
    hg.beginBitmapFill(Frame::getBG(), shift);
    hg.drawRect(-CELL_OFFSET, -CELL_OFFSET, HEADER_W, CELL);
    hg.endFill();
    Text::drawOnTopSize(hg, {X_AT, X_AT, static_cast<double>(X_GLYPH)}, Text::FONT_SZ);
    Main::drawCore(hg, columns);
    head->addEventListener(kit::MouseEvent::MOUSE_UP, this, &TypeTable::getTypeDetail);
    // Each fixed part goes in at index 1 and pushes the earlier ones up, so the header ends above
    // the "Defender" bar, the bar above the "Attacker" label and the label above the legend.
    // Changing the order of these calls changes what covers what.
    addChildAt(head, 1);
    // The caption stands on a bar of its own, so that no title of a window beneath shows
    // through around it.
    auto bar = TitleBar::bar(WIDTH, -TitleBar::HEIGHT);
    auto defender = TextLines::add(*bar, 0, TitleBar::TITLE_Y, "Defender", {.width = WIDTH, .align = 1});
    defender->mouseEnabled = false;
    addChildAt(bar, 1);

    // Turned by -90 degrees, the text runs upwards from its origin. Its y is therefore the bottom
    // of the band, and its width of 169 - 16 = 153 reaches up to the header's lower edge.
    auto attacker = std::make_shared<Text>(0xFFFFFF, Text::FONT_SZ, GRID_SHOWN - CELL, 1, "Attacker");
    attacker->rotation = -90;
    attacker->x = ATTACKER_X;
    attacker->y = GRID_SHOWN;
    attacker->mouseEnabled = false;
    addChildAt(attacker, 1);

    auto legend = std::make_shared<kit::Sprite>();
    legend->y = GRID_SHOWN;
    Frame::drawFrame(legend->graphics(), 0, 0, WIDTH, LEGEND_H);
    Main::drawCore(legend->graphics(), {X_AT, X_AT, static_cast<double>(EFFECTIVE_CELL), INEFFECTIVE_X + X_AT, X_AT,
                                        static_cast<double>(INEFFECTIVE_CELL)});
    TextLines::add(*legend, LEGEND_TEXT_X, LEGEND_TEXT_Y, "Effective");
    TextLines::add(*legend, INEFFECTIVE_TEXT_X, LEGEND_TEXT_Y, "Ineffective");
    addChildAt(legend, 1);
    keepRowsWithin(CELL, GRID_SHOWN);  // under the header, above the legend
    kit::Rectangle band = shownBand();
    // Half of the height left over by the hint's scaled text goes above it, which centres it in
    // the band.
    dragToScroll->y = band.y + (band.height - hintText().size() * dragToScroll->scaleY * Text::FONT_HT) * 0.5;
}

double TypeTable::restingTop() const { return TABLE_TOP; }

void TypeTable::getType(int t) {
    // The click handlers pass unchecked indices: a release on the corner gives -1 and one on the
    // closing line at 288 gives 17.
    if (t < 0 || t >= TYPES) return;
    openTypeBox(typeLead(t), 1, {CELL_OFFSET, TABLE_ICON_Y, static_cast<double>(FIRST_TYPE_CELL + t)});
}

void TypeTable::getTypeDetail(kit::MouseEvent& e) {
    if (isMoving() || isPaused()) return;
    Main::playSFX("click");
    kit::Point p = head->globalToLocal({e.stageX, e.stageY});
    // floor() matters left of the first column: x = 10 gives -0.375, which a plain cast would turn
    // into 0, naming the first type for a release on the corner.
    getType(static_cast<int>(std::floor((p.x - CELL) / CELL)));
}

void TypeTable::getDetail(kit::MouseEvent& e) {
    if (isMoving() || isPaused()) return;
    Main::playSFX("click");
    kit::Point p = inner->globalToLocal({e.stageX, e.stageY});
    // inner's coordinates already include the scrolling. A release at (40, 70) gives c = floor(24
    // / 16) = 1 and r = floor(54 / 16) = 3.
    int c = static_cast<int>(std::floor((p.x - CELL) / CELL)), r = static_cast<int>(std::floor((p.y - CELL) / CELL));
    // Column -1 is the band of row icons, so just the attacking type is named; getType() drops the
    // corner, where r is -1 too.
    if (c < 0) {
        getType(r);
        return;
    }
    if (c >= TYPES || r < 0 || r >= TYPES) return;
    int mark = markFor(r, c);
    if (mark < 0) return;
    std::string verdict = mark == EFFECTIVE_CELL ? std::string{GOOD} + "effective" : std::string{BAD} + "ineffective";
    std::string text = typeLead(r) + PLAIN + " is " + verdict + PLAIN + "\nagainst " + typeLead(c);
    // The second icon stands one line lower, at y = 14 - 3.5 = 10.5, beside the defending type's
    // name after "against".
    openTypeBox(text, 2,
                {CELL_OFFSET, TABLE_ICON_Y, static_cast<double>(FIRST_TYPE_CELL + r), SECOND_ICON_X + CELL_OFFSET,
                 LINE_H + TABLE_ICON_Y, static_cast<double>(FIRST_TYPE_CELL + c)});
}

}  // namespace ui
