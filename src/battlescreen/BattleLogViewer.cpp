/*
 * Lays the battle log out as wrapped text with clickable bands beneath the lines that can unfold.
 * BattleLog::getText returns the lines and reports the links through addLink; setText then
 * measures each line, records in rowStart where it begins, places the bands and sets the height. A
 * click goes to toggleExpand, which changes the log, empties the list and takes the same path
 * again, adding the text last so that it stays above the bands.
 */
#include "battlescreen/BattleLogViewer.h"

#include <algorithm>
#include <cmath>

#include "kit/BitmapData.h"
#include "kit/MouseEvent.h"
#include "kit/RichTextField.h"
#include "shell/Main.h"
#include "skill/BattleLog.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "ui/TextLines.h"

namespace ui {

namespace {
constexpr int LOG_CONTENT_PAD = 28, MIN_HEIGHT = ScrollList::MAX_HEIGHT;
constexpr int LOG_DIVIDER_Y = 18, LOG_VIEWER_LINK_Y = 22;
// The log's black stands whole under its lines: nothing beneath shows through them.
constexpr double BACK_ALPHA = 1, LOG_BAND_ALPHA = 0.01;

kit::RichText::Font logFont() {
    auto strip = Main::getImage(Text::isHighRes() ? Text::HI_FONT : Text::LO_FONT);
    int cell = strip ? strip->height() : Text::FONT_SZ;
    return {.strip = strip, .cell = cell, .advance = static_cast<double>(cell), .first = 33,
            .aspect = BattleLogViewer::LETTER_ASPECT};
}
}  // namespace

BattleLogViewer::BattleLogViewer()
    : ScrollList(WIDTH, MIN_HEIGHT, {.closeButton = true, .look = FrameStyle::Flat, .alpha = BACK_ALPHA}),
      text(std::make_shared<kit::Sprite>()) {
    text->mouseEnabled = false;
    text->mouseChildren = false;
    text->x = TEXT_X;
    // Virtual calls made in this constructor run this class's own versions, even when a derived
    // class overrides them.
    resize(MIN_HEIGHT);
    setText(skill::BattleLog::getText([this](int e, int l) { addLink(e, l); }));
    title = std::make_shared<Text>(0xFFFFFF, 10, WIDTH, 1, "Battle Log:");
    title->y = PAD;
    inner->addChild(title);
    text->y = TEXT_Y;
    inner->addChild(text);
}

namespace {
// How many rows a line takes once wrapped to the width.
int rowsOf(const kit::RichText::Font& font, const std::string& line) {
    // Size and width must match those given to the field in setText, or its height would not fit
    // the wrapped rows. A line measured at no rows still counts as one.
    kit::RichText measure(font);
    measure.setSize(BattleLogViewer::TEXT_SIZE);
    measure.setWidth(BattleLogViewer::LINE_WIDTH);
    measure.setWordWrap(true);
    measure.setHtmlText(line);
    return std::max(1, measure.numLines());
}
}  // namespace

void BattleLogViewer::setText(const std::vector<std::string>& list) {
    Main::removeAllChildren(*text);
    auto font = logFont();
    // Lines of 1, 2 and 1 rows give rowStart 0, 1, 3, 4: the third line sits at y 30 and the text
    // is 40 high.
    rowStart.assign(1, 0);
    for (const auto& line : list) {
        const int rows = rowsOf(font, line);
        auto field = std::make_shared<kit::RichTextField>(
            font, kit::RichTextField::Options{.width = LINE_WIDTH, .height = LINE_HEIGHT * rows, .size = TEXT_SIZE});
        field->setHtmlText(line);
        field->y = LINE_HEIGHT * rowStart.back();
        text->addChild(field);
        rowStart.push_back(rowStart.back() + rows);
    }
    placeBands();
    doResize(static_cast<double>(rowStart.back()) * LINE_HEIGHT);
}

// Each link covers the rows of its line, wherever wrapping above has moved it.
void BattleLogViewer::placeBands() {
    for (size_t i = 0; i < bands.size(); ++i) {
        const int line = bandLines[i];
        // addLink also comes here before setText has counted the rows; a line that rowStart
        // doesn't reach yet is taken as one row high, and setText places every band again.
        const bool laidOut = line + 1 < static_cast<int>(rowStart.size());
        const int first = laidOut ? rowStart[line] : line;
        const int rows = laidOut ? rowStart[line + 1] - first : 1;
        auto& g = bands[i]->graphics();
        g.clear();
        g.beginFill(0x000000, LOG_BAND_ALPHA);
        g.drawRect(PAD, LOG_VIEWER_LINK_Y + LINE_HEIGHT * first, LINE_WIDTH, LINE_HEIGHT * rows - 1);
        g.endFill();
    }
}

void BattleLogViewer::doResize(double h) {
    resize(std::max(MIN_HEIGHT, static_cast<int>(std::ceil(h)) + LOG_CONTENT_PAD));
}

void BattleLogViewer::resize(int h, bool) {
    // Drawings add up, so the old divider goes before a new one is drawn; the redraw argument is
    // ignored.
    inner->graphics().clear();
    ScrollList::resize(h, false);
    Frame::drawWhiteDivider(inner->graphics(), PAD, LOG_DIVIDER_Y, LINE_WIDTH);
}

void BattleLogViewer::addLink(int entry, int line) {
    auto band = std::make_shared<kit::Sprite>();
    band->addEventListener(kit::MouseEvent::MOUSE_UP, [this, entry](kit::Event&) {
        if (isPaused() || isMoving()) return;
        toggleExpand(entry);
    });
    inner->addChild(band);
    bands.push_back(band);
    bandLines.push_back(line);
    placeBands();
}

void BattleLogViewer::toggleExpand(int entry) {
    skill::BattleLog::toggleExpand(entry);
    while (inner->numChildren() > 0) retired.push_back(inner->removeChildAt(0));
    // Both lists must be empty before getText runs, since addLink appends to them and placeBands
    // pairs them by index.
    bands.clear();
    bandLines.clear();
    setText(skill::BattleLog::getText([this](int e, int l) { addLink(e, l); }));
    inner->addChild(title);
    inner->addChild(text);
}

void BattleLogViewer::enter_frame(kit::Event& e) {
    // The title and the text pass through retired as well, but their own members keep them alive.
    retired.clear();
    ScrollList::enter_frame(e);
}

}  // namespace ui
