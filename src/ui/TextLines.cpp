/*
 * Splits strings into lines by character count, picks the grammar for names and places text in a
 * container. The functions share no state; the splitting ones return new strings and leave their
 * input as it was.
 */
#include "ui/TextLines.h"

#include "kit/Graphics.h"
#include "ui/Text.h"

namespace ui {

std::pair<std::string, std::string> TextLines::twoLines(const std::string& text, size_t columns) {
    if (text.size() <= columns) return {text, ""};
    // The search includes index columns, so the first line may fill the width exactly: "Hello big
    // world" at 9 gives "Hello big" and "world".
    size_t u = text.rfind(' ', columns);
    if (u == std::string::npos) return {"", text.substr(0, columns)};
    return {text.substr(0, u), text.substr(u + 1, columns)};
}

std::vector<std::string> TextLines::wrap(const std::string& text, size_t columns) {
    std::vector<std::string> out;
    // With zero columns a cut would never advance start.
    if (columns == 0) return {text};
    size_t start = 0;
    // "abcdef gh" at 4 gives "abcd", "ef" and "gh". The space at a break is dropped, and end stays
    // below text.size(), so start never passes it.
    while (text.size() - start > columns) {
        size_t space = text.rfind(' ', start + columns);
        // A word longer than the line is cut at the line's end, so the wrap always moves on.
        bool cut = space == std::string::npos || space < start;
        size_t end = cut ? start + columns : space;
        out.push_back(text.substr(start, end - start));
        start = cut ? end : end + 1;
    }
    out.push_back(text.substr(start));
    return out;
}

std::vector<std::string> TextLines::rows(const std::string& text, size_t columns, size_t count) {
    std::vector<std::string> out;
    // substr throws when it starts past the end, so such rows are made empty: "abcdefg" in four
    // rows of 3 gives "abc", "def", "g" and "".
    for (size_t i = 0; i < count; ++i) out.push_back(i * columns < text.size() ? text.substr(i * columns, columns) : "");
    return out;
}

std::string TextLines::article(const std::string& name) {
    static const std::string VOWELS = "AEIOUaeiou";
    return !name.empty() && VOWELS.find(name.front()) != std::string::npos ? "an" : "a";
}

bool TextLines::isPlural(const std::string& name) {
    const std::string head = name.substr(0, name.find(" of "));
    // Without a space find_last_of gives npos, and adding 1 wraps to 0, so a single word is taken
    // whole.
    const std::string word = head.substr(head.find_last_of(' ') + 1);
    if (word.size() < 2 || word.back() != 's') return false;
    const char before = word[word.size() - 2];
    return before != 's' && before != 'u' && before != 'i';
}

void TextLines::iconHitArea(kit::Graphics& g) {
    constexpr int ICON = 32;
    constexpr double ALPHA = 0.01;
    g.beginFill(0x000000, ALPHA);
    g.drawRect(0, 0, ICON, ICON);
    g.endFill();
}

std::shared_ptr<Text> TextLines::add(kit::DisplayObjectContainer& c, double x, double y, const std::string& text,
                                     Look look) {
    auto t = std::make_shared<Text>(look.colour, look.size, look.width, look.align, text);
    t->x = x;
    t->y = y;
    c.addChild(t);
    return t;
}

}  // namespace ui
