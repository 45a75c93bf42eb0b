/*
 * Lays entries out in a grid, draws their icons and reports the index of the one chosen. A click
 * goes from mouse_up through entryAt to choose, which can also be called directly. Drawing and hit
 * testing both fill columns from top to bottom and must keep the same order.
 */
#include "placeholders/PlaceholderChoiceDialog.h"

#include "Main.h"
#include "kit/MouseEvent.h"

// The base class is built before the members, so the sizes are read from texts_ before it is moved
// from. The unnamed int is accepted but ignored, and closeButton also decides whether a choice
// closes the dialog.
PlaceholderChoiceDialog::PlaceholderChoiceDialog(std::vector<std::string> texts_, std::vector<int> icons_,
                                                 std::function<void(int)> onSelect, std::vector<bool> selectable_,
                                                 int frameStyle, bool closeButton, int, int align, bool modal)
    : ui::Window(ENTRY_W * columnsFor(texts_.size()), ENTRY_H * rowsFor(texts_.size()), align, modal, frameStyle,
                 closeButton),
      texts(std::move(texts_)), icons(std::move(icons_)), selectable(std::move(selectable_)),
      onSelect_(std::move(onSelect)), closeAfterChoice_(closeButton) {
    std::vector<double> tiles;
    int rows = rowsFor(texts.size());
    for (size_t i = 0; i < icons.size() && i < texts.size(); ++i) {
        // With 7 texts there are 4 rows, so entry 5 falls in column 1, row 1, and its icon goes to
        // (151, 35).
        int row = static_cast<int>(i) % rows, column = static_cast<int>(i) / rows;
        tiles.insert(tiles.end(), {ENTRY_W * column + 1.0, ENTRY_H * row + 1.0, static_cast<double>(icons[i])});
    }
    try {
        Main::drawCore(graphics(), tiles);
    } catch (const std::exception&) {
        // Without the sprite sheet the entries are still there to be clicked.
    }
    addEventListener(kit::MouseEvent::MOUSE_UP, this, &PlaceholderChoiceDialog::mouse_up);
}

int PlaceholderChoiceDialog::entryAt(double lx, double ly) const {
    if (lx < 0 || ly < 0 || lx >= _width || ly >= _height) return -1;
    int rows = rowsFor(texts.size());
    // The inverse of the icon layout: with 7 texts, the point (160, 40) gives 1 * 4 + 1 = 5. The
    // empty last cell gives 7 and is turned into -1.
    int index = static_cast<int>(lx) / ENTRY_W * rows + static_cast<int>(ly) / ENTRY_H;
    return index < static_cast<int>(texts.size()) ? index : -1;
}

void PlaceholderChoiceDialog::choose(int index) {
    if (index < 0 || index >= static_cast<int>(texts.size())) return;
    if (index < static_cast<int>(selectable.size()) && !selectable[index]) return;
    Main::playSFX("click");
    // This is a copy because a dialog that stays open must be able to report again. One that
    // closes drops its own callback first, so it reports only once.
    auto callback = onSelect_;
    if (closeAfterChoice_) {
        onSelect_ = nullptr;
        beginClose();
    }
    if (callback) callback(index);
}

void PlaceholderChoiceDialog::mouse_up(kit::MouseEvent& e) {
    if (isPaused()) return;
    auto p = globalToLocal({e.stageX, e.stageY});
    choose(entryAt(p.x, p.y));
}
