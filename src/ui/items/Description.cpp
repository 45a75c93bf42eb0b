/*
 * Cuts a text into at most two lines and draws them as labels, with the second label added when
 * the text is longer than one line.
 */
#include "ui/items/Description.h"

#include "ui/Label.h"

namespace ui {

std::array<std::string, 2> Description::split(const std::string& text) {
    if (!twoLines(text)) return {text, ""};
    // Index 24 counts too: a space there leaves a full 24-character first line.
    const size_t space = text.rfind(' ', COLUMNS);
    if (space == std::string::npos) return {"", text.substr(0, COLUMNS)};
    return {text.substr(0, space), text.substr(space + 1, COLUMNS)};
}

void Description::addLines(kit::DisplayObjectContainer& parent, const std::string& text, double x, double y) {
    const auto lines = split(text);
    Label::add(parent, lines[0], x, y);
    if (twoLines(text)) Label::add(parent, lines[1], x, y + LINE);
}

}  // namespace ui
