/*
 * Builds one framed, link-coloured row per string, top to bottom in the given order; a row's
 * action holds its own copies of onSelect and the index, and LabList does the closing.
 */
#include "ui/lab/SelectChoice.h"

#include "shell/Main.h"
#include "ui/Label.h"

namespace ui {

SelectChoice::SelectChoice(const std::vector<std::string>& choices, OnSelect onSelect, const std::string& title)
    : LabList(WIDTH, ROW * static_cast<int>(choices.size()), title, OnChoice::Close) {
    for (size_t i = 0; i < choices.size(); ++i) {
        auto row = framedRow(ROW);
        Label::add(*row, choices[i], TEXT_X, TEXT_Y, {.color = Main::LINK_COL});
        const int index = static_cast<int>(i);
        addRow(row, [onSelect, index] { onSelect(index); });
    }
}

}  // namespace ui
