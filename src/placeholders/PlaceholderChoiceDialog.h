#pragma once
// Stand-in for the choice dialog (ui::ChoiceDialog) until the window kit lands it: the
// entries' icons in one or two columns; a click on an entry reports its index. Entries
// beyond the selectable list count as selectable when that list is shorter.
#include <functional>
#include <string>
#include <vector>

#include "ui/Window.h"

namespace kit {
class MouseEvent;
}

class PlaceholderChoiceDialog : public ui::Window {
public:
    static constexpr int ENTRY_W = 150, ENTRY_H = 34;

    PlaceholderChoiceDialog(std::vector<std::string> texts, std::vector<int> icons, std::function<void(int)> onSelect,
                            std::vector<bool> selectable = {}, int frameStyle = 2, bool closeButton = true,
                            int textAlign = 0, int align = 1, bool modal = true);

    std::vector<std::string> texts;
    std::vector<int> icons;
    std::vector<bool> selectable;
    // The entry under a point in the dialog's coordinates, or -1.
    int entryAt(double localX, double localY) const;
    // Carries out a choice as a click would.
    void choose(int index);

private:
    static int rowsFor(size_t n) { return n >= 6 ? static_cast<int>((n + 1) / 2) : static_cast<int>(n); }
    static int columnsFor(size_t n) { return n >= 6 ? 2 : 1; }
    void mouse_up(kit::MouseEvent& e);
    std::function<void(int)> onSelect_;
    bool closeAfterChoice_;
};
