/*
 * Runs a hint bubble's whole life from one frame counter, ct, which starts negative and moves on
 * only in unpaused frames. enter_frame picks the phase from it: waiting, fading in, holding or
 * fading out, until end() calls back and removes the bubble. Text goes in through appendText,
 * which pairs a line with its dark band; setLongText wraps on top of that. The tap label is a
 * separate sprite on the bubble's parent, so hiding, fading and removal each have to handle it
 * beside the bubble.
 */
#include "help/BounceHelp.h"

#include <algorithm>

#include "kit/Event.h"
#include "shell/Main.h"
#include "ui/Colours.h"
#include "ui/Text.h"

namespace help {

// A text's position is its number, so inserting one renumbers those after it. "\x06" is a literal
// of its own because a hex escape takes in the hex digits that follow and would swallow the E or
// D. "\x80" is code 128, the glyph getArrow gives for TargetBelow.
const std::vector<std::string> BounceHelp::help_text{
    "Click a location for details",
    "Click here for main menu",
    "Tap or use arrow keys to move",
    "Tap or bump enemies to fight!",
    "Your Followers",
    "Your Enemies",
    "Followers automatically fight",
    "Choose attack, defend or run",
    "This is your mana bar. Move the slider right to give more mana to your followers, or left to give more to "
    "yourself.",
    "Support your followers with items and spells\x80",
    "This spell is Convert",
    "Drag Convert to an enemy to use",
    "\x06" "Every time you use convert, the white \"convert\" bar will charge. If you cast convert enough times on a "
    "single enemy, the bar will fill and you'll gain a new follower!",
    "Drag Convert again to continue",
    "You can also drag items and spells from the menu.",
    "View your newly converted follower in the menu!",
    "\x06" "Drag followers from reserves into active to field them.\nFollowers can only attack if they are in "
    "range!\nNote the range numbers in the active followers list.\nClick a follower to view its range (RNG).",
};

namespace {

constexpr uint32_t BUBBLE_BLACK = 0x000000;
constexpr int BUBBLE_TEXT_SIZE = 10;
constexpr int CHAR_CELL = 10;          // pixels per character, and the line's height
constexpr int BUBBLE_LINE_STEP = 12;     // pixels between the lines of a long text
constexpr int ARROW_BASE = 127;   // glyph code of direction 0
constexpr int BOUNCE_HALF = 8;    // frames out, then frames back
constexpr double BOUNCE_STEP = 0.25;
constexpr int LABEL_GAP = 10;
// The width is the 17 characters of TAP_TEXT at 10 pixels each.
constexpr double LABEL_BAND_X = 75, LABEL_BAND_W = 170;
constexpr int BUBBLE_SCREEN_W = Main::WIDTH;

struct Bounce {
    int dx, dy;
};

// The first move leads away from the target; y grows downwards, so a target above gives dy 1.
Bounce bounceOf(BounceHelp::Direction d) {
    switch (d) {
    case BounceHelp::Direction::TargetAbove: return {0, 1};
    case BounceHelp::Direction::TargetBelow: return {0, -1};
    case BounceHelp::Direction::TargetLeft: return {1, 0};
    case BounceHelp::Direction::TargetRight: return {-1, 0};
    default: return {0, 0};
    }
}

std::shared_ptr<ui::Text> plainLine() { return std::make_shared<ui::Text>(ui::WHITE, BUBBLE_TEXT_SIZE, 0, 0); }

} // namespace

BounceHelp::BounceHelp(const std::optional<std::string>& text, Direction direction, double xIn, double yIn,
                       Options options)
    : ct(options.ct), frames(options.frames), onEnd(std::move(options.onEnd)), onStart(std::move(options.onStart)),
      tapLabelY(options.tapLabelY),
      tapLabel(options.tapLabel) {
    ui::Text::_setColor(*this, COLOR);
    // firstLine() casts child 0 without a check, so this text must be added first and stay at
    // index 0.
    addChild(plainLine());
    x = xIn;
    y = yIn;
    if (text) appendText(*text, 0);
    visible = false;
    auto b = bounceOf(direction);
    dx = b.dx;
    dy = b.dy;
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &BounceHelp::init);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &BounceHelp::destroy);
    mouseEnabled = false;
    mouseChildren = false;
}

// The enum values are offsets from ARROW_BASE: TargetRight is 5, so the result is the single byte
// 132.
std::string BounceHelp::getArrow(Direction direction) {
    return std::string(1, static_cast<char>(static_cast<int>(direction) + ARROW_BASE));
}

int BounceHelp::centredX(const std::string& text) {
    return (BUBBLE_SCREEN_W - CHAR_CELL * static_cast<int>(text.size())) >> 1;
}

ui::Text& BounceHelp::firstLine() { return static_cast<ui::Text&>(*getChildAt(0)); }

// Nothing is cleared here, so each call adds to the bands already drawn.
void BounceHelp::band(int length, int offset) {
    graphics().beginFill(BUBBLE_BLACK, BAND_ALPHA);
    graphics().drawRect(0, offset, static_cast<double>(CHAR_CELL) * length, CHAR_CELL);
    graphics().endFill();
}

void BounceHelp::setText(const std::string& text) { firstLine().setText(text); }

void BounceHelp::appendText(const std::string& text, int offset) {
    band(static_cast<int>(text.size()), offset);
    if (offset == 0) {
        setText(text);
        return;
    }
    auto line = plainLine();
    line->y = offset;
    line->setText(text, true);
    addChild(line);
}

// A line may break at the space just past its last column: with width 10, "Click here for main"
// breaks at index 10 into "Click here" at offset 0 and "for main" at offset 12, and y drops by 6.
// The space is left out, while a cut word keeps all its characters. A width below 1 counts as 1,
// so the loop moves on.
void BounceHelp::setLongText(const std::string& text, int width) {
    size_t start = 0;
    int offset = 0;
    const size_t w = width > 0 ? static_cast<size_t>(width) : 1;
    while (text.size() - start > w) {
        size_t space = text.rfind(' ', start + w);
        bool cut = space == std::string::npos || space < start;
        size_t stop = cut ? start + w : space;
        appendText(text.substr(start, stop - start), offset);
        start = cut ? stop : stop + 1;
        offset += BUBBLE_LINE_STEP;
    }
    appendText(text.substr(start), offset);
    y -= offset / 2;
}

void BounceHelp::hide() {
    auto keep = sharedAs<BounceHelp>();  // the parent may hold the last reference
    if (auto* p = parent()) p->removeChild(this);
    if (sprite && sprite->parent()) sprite->parent()->removeChild(sprite.get());
}

void BounceHelp::init(kit::Event& e) {
    // Removing the listener first leaves a single one, so ct cannot advance twice a frame.
    destroy(e);
    addEventListener(kit::Event::ENTER_FRAME, this, &BounceHelp::enter_frame);
}

void BounceHelp::destroy(kit::Event&) {
    removeEventListener(kit::Event::ENTER_FRAME, this, &BounceHelp::enter_frame);
}

void BounceHelp::enter_frame(kit::Event&) {
    // This comes before the pause check so that visibility follows the windows even in frames
    // where ct stands still.
    showUnlessCovered();
    if (Main::isPaused()) return;
    ++ct;
    if (ct < 0) return;
    if (ct == 0) {
        visible = true;
        if (onStart) onStart();
    }
    // Fading in is tested first, so input before ct 16 does not cut it short. After that a
    // positive frames ends the hold by itself, and 0 waits for input.
    if (ct < FADE_FRAMES) {
        alpha = static_cast<double>(ct) / FADE_FRAMES;
    } else if (ct > frames && (frames >= 1 || Main::inputPressed())) {
        if (fadeOutStep()) return;
    } else {
        holdStep();
    }
    bounce();
}

// Under an open window the bubble waits unseen, with its label, so that the window reads
// alone (a translucent box would show the hint through its own text); it shows again,
// as it was, once the windows have closed. Before its delay has passed it is unseen anyway.
void BounceHelp::showUnlessCovered() {
    const bool covered = std::any_of(Main::menus.begin(), Main::menus.end(), [](const auto& w) { return w != nullptr; });
    if (ct >= 0) visible = !covered;
    if (sprite) sprite->visible = !covered;
}

// True when the bubble has ended.
bool BounceHelp::fadeOutStep() {
    // The frame of the tap becomes the last one held: tapped at ct 100, the bubble starts fading
    // from alpha 1 and ends at 116. With frames now positive, the fade goes on after the input is
    // released.
    if (frames == 0) frames = ct;
    if (ct >= frames + FADE_FRAMES) {
        end();
        return true;
    }
    alpha = 1 - static_cast<double>(ct - frames) / FADE_FRAMES;
    if (sprite) sprite->alpha = alpha;
    return false;
}

void BounceHelp::holdStep() {
    if (sprite && sprite->alpha < 1) sprite->alpha += 1.0 / FADE_FRAMES;
    if (frames == 0 && tapLabel && !sprite && ct >= LABEL_FRAME) makeLabel();
}

void BounceHelp::makeLabel() {
    auto* p = parent();
    // With no parent the label stays unmade, and holdStep tries again on the next frame.
    if (!p) return;
    sprite = std::make_shared<ui::Text>(COLOR, BUBBLE_TEXT_SIZE, BUBBLE_SCREEN_W, 1);
    sprite->alpha = 0;
    // The band is drawn in the label's own scaled coordinates; dividing by the scale keeps it at
    // the intended size on the parent.
    const double s = sprite->scaleX;
    sprite->graphics().beginFill(BUBBLE_BLACK, BAND_ALPHA);
    sprite->graphics().drawRect(LABEL_BAND_X / s, 0, LABEL_BAND_W / s, CHAR_CELL / s);
    sprite->graphics().endFill();
    sprite->setText(TAP_TEXT, true);
    sprite->x = 0;
    // Lines and arrows may stand above the bubble's first line: the label keeps clear of all.
    const kit::Rectangle box = getBounds(p);
    sprite->y = tapLabelY ? *tapLabelY : box.y + box.height + LABEL_GAP;
    p->addChild(sprite);
}

// Eight steps of 0.25 move the bubble 2 pixels out (ct 0 to 7), and the next eight bring it back.
// The steps are relative, so a position set from outside meanwhile is kept.
void BounceHelp::bounce() {
    const double sign = (ct / BOUNCE_HALF) % 2 == 0 ? 1 : -1;
    x += sign * dx * BOUNCE_STEP;
    y += sign * dy * BOUNCE_STEP;
}

void BounceHelp::end() {
    auto keep = sharedAs<BounceHelp>();  // onEnd or the removal may drop the last owner
    removeEventListener(kit::Event::ENTER_FRAME, this, &BounceHelp::enter_frame);
    // The callback is moved to a local so that it outlives whatever it does to the bubble. It runs
    // while bubble and label are still on the parent; hide() copes if it has already removed them.
    if (auto fn = std::move(onEnd)) fn();
    hide();
}

} // namespace help
