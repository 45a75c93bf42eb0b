/*
 * Shows a text bubble that runs on a frame counter. The constructor builds it hidden, and being
 * added to the stage starts the frame listener. Each unpaused frame advances ct, which decides
 * when the bubble appears, when it may be dismissed and when it ends. Text arrives through
 * appendText, either directly or line by line from setLongText.
 */
#include "placeholders/PlaceholderBounceHelp.h"

#include "Main.h"
#include "kit/Event.h"
#include "ui/Text.h"

const std::vector<std::string> PlaceholderBounceHelp::help_text{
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

PlaceholderBounceHelp::PlaceholderBounceHelp(const std::string* text, int direction, int x, int y,
                                             std::function<void()> onEnd, int ct, int frames,
                                             std::function<void()> onStart)
    : direction(direction), ct(ct), frames(frames), onEnd(std::move(onEnd)), onStart(std::move(onStart)) {
    ui::Text::_setColor(*this, COLOR);
    // Child 0 has to be this text object before any appendText call, since offset 0 casts that
    // child and writes into it.
    addChild(std::make_shared<ui::Text>(0xFFFFFF, 10, 0, 0));
    this->x = x;
    this->y = y;
    if (text) appendText(*text, 0);
    visible = false;
    mouseEnabled = false;
    mouseChildren = false;
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &PlaceholderBounceHelp::init);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &PlaceholderBounceHelp::destroy);
}

void PlaceholderBounceHelp::appendText(const std::string& text, int offset) {
    // The band is measured in bytes of the string, 10 pixels each, so "Your Enemies" gets 120
    // pixels.
    band(static_cast<int>(text.size()), offset);
    if (offset == 0) {
        static_cast<ui::Text*>(getChildAt(0))->setText(text);
        return;
    }
    auto line = std::make_shared<ui::Text>(0xFFFFFF, 10, 0, 0, text);
    line->y = offset;
    addChild(line);
}

void PlaceholderBounceHelp::setLongText(const std::string& text, int width) {
    size_t start = 0;
    int offset = 0;
    while (width > 0 && text.size() - start > static_cast<size_t>(width)) {
        // The search includes the character just past the width, so a line of exactly width
        // characters still breaks at the space after it. With width 10, "Your Followers here"
        // becomes "Your", "Followers" and "here" at offsets 0, 12 and 24, and the bubble rises by
        // 12.
        size_t space = text.rfind(' ', start + width);
        // A stretch without a space is cut at the width rather than never ending.
        bool cut = space == std::string::npos || space < start;
        size_t stop = cut ? start + width : space;
        appendText(text.substr(start, stop - start), offset);
        // A break at a space skips that space; a hard cut has nothing to skip.
        start = cut ? stop : stop + 1;
        offset += 12;
    }
    appendText(text.substr(start), offset);
    y -= offset / 2;
}

void PlaceholderBounceHelp::band(int length, int offset) {
    graphics().beginFill(0x000000, 0.7);
    graphics().drawRect(0, offset, 10.0 * length, 10);
    graphics().endFill();
}

void PlaceholderBounceHelp::init(kit::Event& e) {
    // Dropping the listener first keeps it to one registration, so ct cannot advance twice a
    // frame.
    destroy(e);
    addEventListener(kit::Event::ENTER_FRAME, this, &PlaceholderBounceHelp::enter_frame);
}

void PlaceholderBounceHelp::destroy(kit::Event&) {
    removeEventListener(kit::Event::ENTER_FRAME, this, &PlaceholderBounceHelp::enter_frame);
}

void PlaceholderBounceHelp::enter_frame(kit::Event&) {
    if (Main::isPaused()) return;
    ++ct;
    // The test comes after the increment, so the counter has to start below 0 for the bubble to
    // appear: from -16 it shows on the 16th unpaused frame.
    if (ct == 0) {
        visible = true;
        if (onStart) onStart();
    }
    // Nothing ends the bubble before count 16, and a tap before then is not looked at. With frames
    // 72 it ends at count 88.
    if (ct < 16 || ct <= frames) return;
    if (frames == 0) {
        if (!Main::inputPressed()) return;
        // The tap turns an open-ended bubble into a timed one: pressed at count 40, it ends at
        // count 56.
        frames = ct;
    }
    if (ct >= frames + 16) end();
}

void PlaceholderBounceHelp::end() {
    auto keep = shared_from_this();  // onEnd or the removal may drop the last owner
    if (onEnd) onEnd();
    // The parent is asked for again because onEnd may already have taken the bubble off.
    if (parent()) parent()->removeChild(this);
}
