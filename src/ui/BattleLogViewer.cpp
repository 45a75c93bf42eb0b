/*
 * Shows the battle log as a scrolling column of rich-text lines, where a click can open or close
 * an entry. BattleLog::getText supplies the lines and, through its callback, says which of them
 * need a click band; setText builds one field per line and sizes the panel to fit. A click toggles
 * the entry and rebuilds the whole list, while the replaced display objects wait in retired for
 * the next frame.
 */
#include "ui/BattleLogViewer.h"

#include <algorithm>
#include <cmath>

#include "Main.h"
#include "kit/BitmapData.h"
#include "kit/MouseEvent.h"
#include "kit/RichTextField.h"
#include "skill/BattleLog.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "ui/TextLines.h"

namespace ui {

namespace {
constexpr int FIELD_EXTRA = 5;  // a line's box is this much taller than the line step
constexpr int CONTENT_PAD = 28, MIN_HEIGHT = ScrollList::MAX_HEIGHT;
constexpr int DIVIDER_Y = 18, LINK_Y = 22;
constexpr double BACK_ALPHA = 0.9, BAND_ALPHA = 0.01;

kit::RichText::Font logFont() {
    auto strip = Main::getImage(Text::isHighRes() ? Text::HI_FONT : Text::LO_FONT);
    int cell = strip ? strip->height() : Text::FONT_SZ;
    return {.strip = strip, .cell = cell, .advance = static_cast<double>(cell), .first = 33,
            .aspect = BattleLogViewer::LETTER_ASPECT};
}
}  // namespace

BattleLogViewer::BattleLogViewer()
    : ScrollList(WIDTH, MIN_HEIGHT, {.closeButton = true, .frame = false}), text(std::make_shared<kit::Sprite>()) {
    // The text lies over the click bands, so it must let the mouse through to them.
    text->mouseEnabled = false;
    text->mouseChildren = false;
    text->x = TEXT_X;
    resize(MIN_HEIGHT);
    // getText adds the bands to inner as it runs, so the title and text added afterwards end up
    // above them.
    setText(skill::BattleLog::getText([this](int e, int l) { addLink(e, l); }));
    title = std::make_shared<Text>(0xFFFFFF, 10, WIDTH, 1, "Battle Log:");
    title->y = PAD;
    inner->addChild(title);
    text->y = TEXT_Y;
    inner->addChild(text);
}

void BattleLogViewer::setText(const std::vector<std::string>& list) {
    Main::removeAllChildren(*text);
    auto font = logFont();
    for (size_t k = 0; k < list.size(); ++k) {
        auto field = std::make_shared<kit::RichTextField>(
            font, kit::RichTextField::Options{.width = LINE_WIDTH, .height = LINE_HEIGHT + FIELD_EXTRA,
                                              .size = TEXT_SIZE});
        field->setHtmlText(list[k]);
        field->y = LINE_HEIGHT * static_cast<double>(k);
        text->addChild(field);
    }
    doResize(static_cast<double>(list.size()) * LINE_HEIGHT);
}

void BattleLogViewer::doResize(double h) {
    // A short or empty log keeps the panel at MIN_HEIGHT.
    resize(std::max(MIN_HEIGHT, static_cast<int>(std::ceil(h)) + CONTENT_PAD));
}

void BattleLogViewer::resize(int h, bool) {
    // The frame is drawn into inner's own graphics, so the old one must go before one of the new
    // height is drawn.
    inner->graphics().clear();
    ScrollList::resize(h, false);
    Frame::drawFrame(inner->graphics(), -PAD, -PAD, _width + 2 * PAD, h + 2 * PAD, true, 0x000000, BACK_ALPHA);
    Frame::drawWhiteDivider(inner->graphics(), PAD, DIVIDER_Y, LINE_WIDTH);
}

void BattleLogViewer::addLink(int entry, int line) {
    auto band = std::make_shared<kit::Sprite>();
    band->graphics().beginFill(0x000000, BAND_ALPHA);
    band->graphics().drawRect(PAD, LINK_Y + LINE_HEIGHT * line, LINE_WIDTH, LINE_HEIGHT - 1);
    band->graphics().endFill();
    band->addEventListener(kit::MouseEvent::MOUSE_UP, [this, entry](kit::Event&) {
        if (isPaused() || isMoving()) return;
        toggleExpand(entry);
    });
    inner->addChild(band);
    bands.push_back(band);
}

// This runs inside the listener of one of the bands it removes; retired keeps that band alive
// until enter_frame clears the list.
void BattleLogViewer::toggleExpand(int entry) {
    skill::BattleLog::toggleExpand(entry);
    while (inner->numChildren() > 0) retired.push_back(inner->removeChildAt(0));
    bands.clear();
    setText(skill::BattleLog::getText([this](int e, int l) { addLink(e, l); }));
    inner->addChild(title);
    inner->addChild(text);
}

void BattleLogViewer::enter_frame(kit::Event& e) {
    retired.clear();
    ScrollList::enter_frame(e);
}

}  // namespace ui
