// Number formats, text paging, name order, random picks and display-list helpers shared by
// the whole game.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "kit/DisplayObjectContainer.h"
#include "kit/Random.h"
#include "model/Helpers.h"
#include "shell/Main.h"

namespace {

// An index outside the list counts as not indented, so numLines can ask about the line past a
// page.
bool beginsWithSpace(const std::vector<std::string>& lines, int i) {
    return i >= 0 && i < static_cast<int>(lines.size()) && !lines[i].empty() && lines[i][0] == ' ';
}

} // namespace

// The leading :: reaches the free function of that name; without it this method would call itself
// without end.
std::string Main::oneDecimal(double x) { return ::oneDecimal(x); }

std::string Main::addCommas(int64_t n) {
    std::string suffix;
    // Above 999999 the number is rounded to thousands first: 1234567 becomes 1235 and reads
    // "1,235K".
    if (n > 999999) {
        n = static_cast<int64_t>(std::floor(n / 1000.0 + 0.5));
        suffix = "K";
    }
    std::string digits = std::to_string(n);
    std::string out;
    int count = 0;
    for (int i = static_cast<int>(digits.size()) - 1; i >= 0; --i) {
        // The digit test keeps a comma from landing behind a minus sign: -123 stays "-123", though
        // three digits precede the sign in this backward walk.
        if (count > 0 && count % 3 == 0 && std::isdigit(static_cast<unsigned char>(digits[i]))) out.insert(out.begin(), ',');
        out.insert(out.begin(), digits[i]);
        ++count;
    }
    return out + suffix;
}

std::string Main::noCommas(int64_t n) {
    if (n < 1000) return std::to_string(n);
    if (n <= 999999) return std::to_string(static_cast<int64_t>(std::floor(n / 1000.0 + 0.5))) + "K";
    return std::to_string(static_cast<int64_t>(std::floor(n / 1000000.0 + 0.5))) + "M";
}

// Folds ASCII letters only and compares bytes unsigned, so bytes above 127 sort after them. A name
// that begins the other comes first.
int Main::compareStr(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (ca >= 'A' && ca <= 'Z') ca += 32;
        if (cb >= 'A' && cb <= 'Z') cb += 32;
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string Main::createString(const std::vector<std::string>& lines, int start, int count) {
    std::string out;
    for (int i = start; i < start + count && i < static_cast<int>(lines.size()); ++i) {
        if (i > start) out += '\n';
        out += lines[i];
    }
    return out;
}

int Main::numLines(const std::vector<std::string>& lines, int start, int max) {
    int r = static_cast<int>(lines.size()) - start;
    if (r <= max) return r;
    // When the page would cut a group, counting starts on the indented line just past it, so the
    // whole group is taken back. With max 3 and lines A, B, C, " c", D, r goes from 4 to 3 for "
    // c", then to 2 for C.
    r = beginsWithSpace(lines, start + max) ? max + 1 : max;
    int i = start + r - 1;
    bool lastInGroup = beginsWithSpace(lines, i);
    // Only this page's lines count: a group running back to the page's start cannot move.
    while (i >= start && beginsWithSpace(lines, i)) {
        --r;
        --i;
    }
    if (lastInGroup) --r;
    // A single group longer than a page is cut at the page's size so paging always advances.
    return r > 0 ? r : max;
}

int Main::drawCDF(const std::vector<double>& cdf, double r) { return ::drawCDF(cdf, r); }

bool Main::containsInt(int v, const std::vector<int>& list) { return ::containsInt(v, list); }

int Main::randomBelow(int n) {
    // The min holds the result to n - 1 should the product reach n; an n of 0 gives -1.
    return std::min(n - 1, static_cast<int>(std::floor(kit::random() * n)));
}

// Tests a fixed 32 by 32 square in the object's own coordinates, edges included, whatever its
// drawn size.
bool Main::containsPoint(kit::DisplayObject& object, double stageX, double stageY) {
    auto p = object.globalToLocal({stageX, stageY});
    return p.x >= 0 && p.x <= 32 && p.y >= 0 && p.y <= 32;
}

void Main::removeAllChildren(kit::DisplayObjectContainer& container) {
    while (container.numChildren() > 0) container.removeChildAt(0);
}
