// What a text shows on screen, as hands that read the screen compare it with a label.
#pragma once

#include <string>

#include "ui/Text.h"

namespace shown_text {

// The characters a text shows, blanks left out (the font keeps none).
std::string shown(const ui::Text& t);

// Whether the text shows that label.
bool shows(const ui::Text& t, const std::string& label);

} // namespace shown_text
