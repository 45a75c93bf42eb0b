#include "ShownText.h"


namespace shown_text {

namespace {

// A label as such a text would show it.
std::string noBlanks(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\n') out += c;
    return out;
}

} // namespace

std::string shown(const ui::Text& t) {
    std::string s;
    for (int k = 0; k < static_cast<int>(t.glyphs().size() / 3); ++k)
        if (int c = t.charAt(k); c > ' ' && c < 127) s += static_cast<char>(c);
    return s;
}

bool shows(const ui::Text& t, const std::string& label) {
    return shown(t) == noBlanks(label);
}

} // namespace shown_text
