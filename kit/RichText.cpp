/*
 * Turns a small markup into coloured characters, places them on a fixed grid and paints each as
 * one cell of the font strip. The setters drive this: new markup or a new base colour runs parse()
 * and then layout(), while size, width and wrapping need only layout(), which works from the
 * characters already parsed. drawInto() reads the finished glyph list and changes nothing in the
 * text. A revision number, renewed by each setter, feeds signature().
 */
#include "kit/RichText.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "kit/Rasterizer.h"
#include "kit/RenderTarget.h"

namespace kit {

namespace {
// One counter serves all texts, so two texts, or two states of one text, never carry the same
// revision; it is atomic so that this holds across threads too.
uint64_t nextRevision() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}
} // namespace

RichText::RichText(Font font) : font_(std::move(font)), revision_(nextRevision()) {
    // Written as !(x > 0) so that NaN is replaced along with zero and negatives: scale() divides
    // by the advance, and charsPerLine() by a product of the aspect.
    if (!(font_.advance > 0)) font_.advance = font_.cell > 0 ? font_.cell : 1;
    if (!(font_.aspect > 0) || !std::isfinite(font_.aspect)) font_.aspect = 1;
}

void RichText::setSize(double pixels) {
    // A size that is zero, negative or not finite leaves the old one in force, since
    // charsPerLine() divides by it.
    size_ = std::isfinite(pixels) && pixels > 0 ? pixels : size_;
    layout();
}
void RichText::setWidth(double w) {
    width_ = std::isfinite(w) ? std::max(0.0, w) : width_;
    layout();
}
void RichText::setHeight(double h) {
    height_ = std::isfinite(h) ? std::max(0.0, h) : height_;
    // Line breaks do not depend on the height, so no new layout is needed; but drawInto() drops
    // glyphs below the box, so the revision must still change.
    revision_ = nextRevision();
}

uint64_t RichText::signature() const {
    // The strip's version joins in because its pixels can change without any setter of this text
    // being called.
    uint64_t v = font_.strip ? font_.strip->version() : 0;
    return (revision_ ^ v) * 0x9E3779B97F4A7C15ull + (revision_ >> 29);
}
void RichText::setWordWrap(bool on) {
    wordWrap_ = on;
    layout();
}
void RichText::setColor(uint32_t rgb) {
    colour_ = rgb & 0xFFFFFFu;
    // Each character stores its colour when parsed, so a new base colour reaches the text only by
    // parsing the kept markup again.
    parse(html_);
    layout();
}
void RichText::setHtmlText(const std::string& html) {
    html_ = html;
    parse(html_);
    layout();
}

// The last line has no leading below it: three lines at size 8 take 4 + 3 · 10 - 2 = 32.
double RichText::textHeight() const { return lines_ == 0 ? 0 : 2 * kGutter + lines_ * (size_ + kLeading) - kLeading; }

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The value of attribute `name` in a tag's text, quoted with ' or " or bare; empty when absent.
std::string attribute(const std::string& tag, const std::string& name) {
    // Only the search uses the lowered copy; it has the same length, so its offsets hold in the
    // original, from which the value is cut with its case kept.
    std::string l = lower(tag);
    size_t at = l.find(name + "=");
    if (at == std::string::npos) return {};
    size_t v = at + name.size() + 1;
    if (v < tag.size() && (tag[v] == '\'' || tag[v] == '"')) {
        size_t end = tag.find(tag[v], v + 1);
        return tag.substr(v + 1, end == std::string::npos ? std::string::npos : end - v - 1);
    }
    size_t end = tag.find_first_of(" \t>", v);
    return tag.substr(v, end == std::string::npos ? std::string::npos : end - v);
}

// "&amp;" and its kin at text[i]: the character and the length consumed, or 0 length when not an entity.
std::pair<char, size_t> entity(const std::string& text, size_t i) {
    static const std::pair<const char*, char> named[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&nbsp;", ' '}};
    for (auto [n, c] : named)
        if (text.compare(i, std::char_traits<char>::length(n), n) == 0) return {c, std::char_traits<char>::length(n)};
    if (text.compare(i, 2, "&#") == 0) {
        size_t end = text.find(';', i);
        // Only codes 1 to 255 are taken, as a character is one byte. "&#65;" has its semicolon 4
        // past the start and gives 'A' with 5 characters consumed.
        if (end != std::string::npos && end - i <= 8) {
            bool hex = i + 2 < text.size() && (text[i + 2] == 'x' || text[i + 2] == 'X');
            long code = std::strtol(text.c_str() + i + (hex ? 3 : 2), nullptr, hex ? 16 : 10);
            if (code > 0 && code < 256) return {static_cast<char>(code), end - i + 1};
        }
    }
    return {'&', 0};
}

} // namespace

void RichText::parse(const std::string& html) {
    chars_.clear();
    plain_.clear();
    std::vector<uint32_t> colours{colour_};
    int bold = 0;
    for (size_t i = 0; i < html.size();) {
        char c = html[i];
        if (c == '<') {
            size_t end = html.find('>', i);
            if (end == std::string::npos) break;  // an unclosed tag ends the text
            std::string tag = html.substr(i + 1, end - i - 1);
            // For a closing tag the search starts after the slash, which so stays in the name
            // ("/b"); in "br/" the slash ends the name, giving "br".
            std::string name = lower(tag.substr(0, tag.find_first_of(" \t/", tag[0] == '/' ? 1 : 0)));
            if (name == "b") ++bold;
            else if (name == "/b") bold = std::max(0, bold - 1);
            else if (name == "font") {
                std::string v = attribute(tag, "color");
                uint32_t rgb = colours.back();
                if (v.size() == 7 && v[0] == '#') {
                    char* stop = nullptr;
                    unsigned long parsed = std::strtoul(v.c_str() + 1, &stop, 16);
                    if (stop && *stop == '\0') rgb = static_cast<uint32_t>(parsed);
                }
                // Pushed even when the colour is missing or malformed, repeating the surrounding
                // one, so that the matching </font> pops its own entry.
                colours.push_back(rgb);
            } else if (name == "/font") {
                // The base colour is never popped, so colours.back() stays valid however many
                // stray </font> tags come.
                if (colours.size() > 1) colours.pop_back();
            } else if (name == "br" || name == "/p") {
                chars_.push_back({'\n', colours.back(), bold > 0});
                plain_ += '\n';
            }
            i = end + 1;
            continue;
        }
        size_t used = 1;
        if (c == '&') {
            auto [e, n] = entity(html, i);
            if (n) c = e, used = n;
        }
        if (c == '\r') c = '\n';
        chars_.push_back({c, colours.back(), bold > 0});
        plain_ += c;
        i += used;
    }
}

int RichText::charsPerLine() const {
    double usable = width_ - 2 * kGutter;
    // The small addition keeps a quotient just under a whole number from losing a character. Width
    // 100 at size 8 and aspect 1 gives 96 / 8 = 12; a box narrower than its gutters still gives 1.
    return std::max(1, static_cast<int>(std::floor(usable / charAdvance() + 1e-9)));
}

void RichText::layout() {
    revision_ = nextRevision();
    glyphs_.clear();
    double advance = charAdvance();
    int perLine = wordWrap_ ? charsPerLine() : 1 << 30;
    int line = 0, column = 0;
    auto place = [&](const Char& ch) {
        // Spaces and characters before the font's first take a column but leave no glyph. The
        // unsigned cast keeps codes above 127 from turning negative.
        if (ch.c != ' ' && static_cast<unsigned char>(ch.c) >= font_.first)
            glyphs_.push_back({kGutter + column * advance, kGutter + line * (size_ + kLeading),
                               static_cast<unsigned char>(ch.c) - font_.first, ch.rgb, ch.bold});
        ++column;
    };
    size_t i = 0;
    bool any = !chars_.empty();
    while (i < chars_.size()) {
        if (chars_[i].c == '\n') {
            ++line, column = 0, ++i;
            continue;
        }
        if (chars_[i].c == ' ') {
            if (column < perLine) place(chars_[i]);  // spaces at a wrap vanish
            ++i;
            continue;
        }
        size_t end = i;
        while (end < chars_.size() && chars_[end].c != ' ' && chars_[end].c != '\n') ++end;
        int wordLength = static_cast<int>(end - i);
        // With 12 to a line, a word of 5 at column 8 would reach 13 and moves down whole; at
        // column 0 it stays, as a further break would only leave an empty line.
        if (column > 0 && column + wordLength > perLine) ++line, column = 0;
        for (; i < end; ++i) {
            if (column >= perLine) ++line, column = 0;  // a word longer than a line breaks anywhere
            place(chars_[i]);
        }
    }
    lines_ = any ? line + 1 : 0;
}

void RichText::drawInto(RenderTarget& target, const Matrix& world, const ColorTransform& ct, bool smoothing) const {
    if (!font_.strip || glyphs_.empty()) return;
    const BitmapData& strip = *font_.strip;
    int cells = font_.cell > 0 ? strip.width() / font_.cell : 0;
    double s = scale();
    // Even when smoothing is not asked, a fractional horizontal scale or a rotation turns it on:
    // size 8 with advance 10 gives 0.8 and is smoothed, size 20 gives 2 and is not.
    bool smooth = smoothing || std::abs(s * font_.aspect * world.a - std::round(s * font_.aspect * world.a)) > 1e-9 || world.b != 0;
    double glyphW = font_.cell * s * font_.aspect, glyphH = font_.cell * s;
    for (const Glyph& g : glyphs_) {
        // layout() does not know the strip's length, so characters beyond its last whole cell are
        // dropped here, their column left blank.
        if (g.cell < 0 || g.cell >= cells) continue;
        // Clipped to the box a whole glyph at a time, so a wrapped line never shows in part.
        if (g.x + glyphW > width_ + 1e-9 || g.y + glyphH > height_ + 1e-9) continue;
        ColorTransform tint;
        tint.redMultiplier = ((g.rgb >> 16) & 0xFF) / 255.0;
        tint.greenMultiplier = ((g.rgb >> 8) & 0xFF) / 255.0;
        tint.blueMultiplier = (g.rgb & 0xFF) / 255.0;
        ColorTransform runCt = tint.concat(ct);
        PixelRect cell{g.cell * font_.cell, 0, (g.cell + 1) * font_.cell, std::min(font_.cell, strip.height())};
        Rectangle texels{double(cell.x0), 0, double(font_.cell), double(cell.y1)};
        for (int pass = 0; pass < (g.bold ? 2 : 1); ++pass) {
            // Bold is the glyph painted twice, the second time one font pixel to the right.
            double sx = s * font_.aspect;
            // Maps strip texels to text coordinates, the subtraction bringing the cell's left edge
            // to g.x: for cell 2 of side 10 at sx 0.8, texel 20 lands at 16 + g.x - 16.
            Matrix toLocal{sx, 0, 0, s, g.x + pass * sx - cell.x0 * sx, g.y};
            Matrix toTarget = toLocal.concat(world);
            Paint p = Paint::bitmap(strip, toTarget, false, smooth, runCt, cell);
            Rasterizer::fillRect(target, texels, toTarget, p);
        }
    }
    target.pixels().touch();
}

} // namespace kit
