// Rich text: the HTML subset, wrapping, and painting glyphs in their run's colour.
#include <gtest/gtest.h>

#include "kit/RenderTarget.h"
#include "kit/RichText.h"

using kit::BitmapData;
using kit::RenderTarget;
using kit::RichText;

namespace {
// A font of 10 × 10 white cells, one per character from '!' to '~', each with a clear top row.
RichText::Font whiteFont() {
    auto strip = BitmapData::create(10 * 94, 10, true, 0xFFFFFFFF);
    strip->fillRect({0, 0, 10 * 94, 1}, 0);
    // The last 33 is the code of '!', the first cell, so a glyph's cell plus 33 gives back its
    // character, as lineText does.
    return {strip, 10, 10, 33};
}

// Works out each glyph's line from its y, less the top gutter, divided by the height of a line and
// rounded. Spaces leave no glyph, so they are missing from the result: "hello to" comes back as
// "helloto".
std::string lineText(const RichText& t, int line) {
    std::string s;
    for (const auto& g : t.glyphs())
        if (std::lround((g.y - RichText::kGutter) / (t.size() + RichText::kLeading)) == line)
            s += char(g.cell + 33);
    return s;
}
} // namespace

TEST(RenderRichText, ReadsTheHtmlSubset) {
    RichText t(whiteFont());
    t.setColor(0xFFFFFF);
    t.setHtmlText("<b><font color='#FFE981'>[+]</font> <FONT COLOR=\"#ff0000\">Hit &amp; &lt;run&gt;</font></b>x");
    EXPECT_EQ(t.text(), "[+] Hit & <run>x");
    // Three for [+], three for Hit, one for &, five for <run> and one for x.
    ASSERT_EQ(t.glyphs().size(), 13u);  // spaces take a cell but paint nothing
    EXPECT_EQ(t.glyphs()[0].rgb, 0xFFE981u);
    EXPECT_TRUE(t.glyphs()[0].bold);
    // Index 3 is the H, not the space before it, because glyphs() leaves spaces out.
    EXPECT_EQ(t.glyphs()[3].rgb, 0xFF0000u);
    EXPECT_EQ(t.glyphs().back().rgb, 0xFFFFFFu);
    EXPECT_FALSE(t.glyphs().back().bold);

    for (auto [html, plain] : {std::pair{"</font></b>plain", "plain"},      // stray closers change nothing
                               std::pair{"<font color='#GGGGGG'>x</font>", "x"},  // a bad colour keeps the current one
                               std::pair{"a<br>b", "a\nb"},
                               std::pair{"cut <b", "cut "},                  // an unclosed tag ends the text
                               std::pair{"&#65;&bogus;", "A&bogus;"}}) {
        // One object takes every string in turn, so a colour left over from an earlier one would
        // show up here.
        t.setHtmlText(html);
        EXPECT_EQ(t.text(), plain) << html;
        for (const auto& g : t.glyphs()) EXPECT_EQ(g.rgb, 0xFFFFFFu) << html;
    }
}

TEST(RenderRichText, WrapsWordsToTheWidth) {
    RichText t(whiteFont());
    t.setSize(8);
    t.setWidth(4 + 80);  // ten characters between the gutters
    // "hello world" needs eleven cells and only ten fit, so each word gets a line of its own.
    t.setHtmlText("hello world again");
    EXPECT_EQ(t.numLines(), 1) << "no wrapping until asked";
    t.setWordWrap(true);
    EXPECT_EQ(t.numLines(), 3);
    EXPECT_EQ(lineText(t, 0), "hello");
    EXPECT_EQ(lineText(t, 1), "world");
    EXPECT_EQ(lineText(t, 2), "again");
    t.setHtmlText("hello to all");
    EXPECT_EQ(lineText(t, 0), "helloto");
    // The first word has sixteen letters, so it is cut at ten; the six left over, a space and "qr"
    // make nine and share the second line.
    t.setHtmlText("abcdefghijklmnop qr");
    EXPECT_EQ(t.numLines(), 2);
    EXPECT_EQ(lineText(t, 0), "abcdefghij");
    EXPECT_EQ(lineText(t, 1), "klmnopqr");
    t.setWidth(272);
    t.setHtmlText("      indented");
    // Leading spaces keep their width: six cells of 8 push the first letter along.
    EXPECT_DOUBLE_EQ(t.glyphs()[0].x, RichText::kGutter + 6 * 8);
    // A single line adds its size but no leading.
    EXPECT_DOUBLE_EQ(t.textHeight(), 2 * RichText::kGutter + 8);
    t.setHtmlText("");
    EXPECT_EQ(t.numLines(), 0);
}

TEST(RenderRichText, PaintsGlyphsInTheirColour) {
    RichText t(whiteFont());
    t.setSize(10);
    // A covers x 2 to 11 and B starts at 12; bold widens B by one pixel, to 22.
    t.setHtmlText("<font color='#FF0000'>A</font><b>B</b>");
    BitmapData out(40, 20, true, 0);
    out.draw(t);
    EXPECT_EQ(out.getPixel32(2, 2), 0u) << "the cell's clear top row";
    EXPECT_EQ(out.getPixel32(2, 3), 0xFFFF0000u);
    EXPECT_EQ(out.getPixel32(11, 5), 0xFFFF0000u);
    EXPECT_EQ(out.getPixel32(12, 5), 0xFF000000u) << "the default colour is black";
    EXPECT_EQ(out.getPixel32(22, 5), 0xFF000000u) << "bold reaches one font pixel further";
    EXPECT_EQ(out.getPixel32(23, 5), 0u);
}

TEST(RenderRichText, NarrowLettersFitMoreToALineAndAreDrawnNarrower) {
    auto font = whiteFont();
    font.aspect = 0.6;
    RichText t(font);
    t.setSize(8);
    t.setWidth(272);
    t.setWordWrap(true);
    EXPECT_DOUBLE_EQ(t.charAdvance(), 4.8);
    // Between the gutters 268 pixels remain: 268 / 4.8 is 55.8, and 268 / 8 is 33.5, both rounded
    // down.
    EXPECT_EQ(t.charsPerLine(), 55) << "a square font held only 33 letters in this width";
    t.setHtmlText(std::string(60, 'x'));
    EXPECT_EQ(t.numLines(), 2);
    t.setSize(10);
    t.setHtmlText("AB");
    BitmapData out(40, 20, true, 0);
    out.draw(t);
    EXPECT_NE(out.getPixel32(2 + 5, 5), 0u) << "the first letter, six pixels wide";
    EXPECT_NE(out.getPixel32(2 + 6, 5), 0u) << "the second begins at once";
    EXPECT_EQ(out.getPixel32(2 + 12, 5), 0u);
}

TEST(RenderRichText, OnlyGlyphsWhollyInsideTheBoxArePainted) {
    RichText t(whiteFont());
    t.setColor(0xFFFFFF);
    t.setSize(10);
    // Less the gutters this leaves 30 pixels, three cells of 10, so "cd" wraps.
    t.setWidth(34);
    t.setHeight(15);
    t.setWordWrap(true);
    t.setHtmlText("ab cd");
    ASSERT_EQ(t.numLines(), 2);
    BitmapData out(40, 40, true, 0);
    out.draw(t);
    EXPECT_NE(out.getPixel32(5, 5), 0u);
    EXPECT_EQ(out.getPixel32(5, 17), 0u) << "the wrapped line lies past the box and is not shown in part";
}
