/*
 * Builds the whole scrolling list up front as one layer, then moves that layer up until the last
 * line has left the top. The frame listener is attached only while the screen is on the stage.
 * Scrolling out, Escape and a click all lead to end, which stops the scroll and calls the callback
 * given to the constructor.
 */
#include "controller/Credits.h"

#include <numbers>

#include "effects/Lights.h"
#include "kit/Event.h"
#include "kit/MouseEvent.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "ui/Text.h"

const std::vector<std::optional<std::string>>& Credits::CREDITS() {
    using L = std::optional<std::string>;
    // An empty optional is a blank line: no text is made for it, but it keeps its place in the
    // spacing.
    static const std::vector<L> lines{
        "Development Team:", {},
        "Design by Ilse Marrow", "Programming by Tomas Quill", "Music by Odile Fenn", "Art by Rafe Kestrel",
        "Sound by Mina Corvell", "Story by Ilse Marrow", "Dialogue by Juno Halloway", "Additional Art by Pell Ashby",
        {},
        "Open Source Art Used:", "(see Licenses.txt for details)", {},
        "Sprites from Sprite Commons", "Tiles from Free Tile Archive", "Backdrops from Public Scenes",
        "Icons from Community Icon Pack",
        {},
        "Open Source SFX Used:", "(see Licenses.txt for details)", {},
        "UI Sounds by Wren Tally", "Field Tapes 2 by Ada Brook",
        "Retro Blips by Cass Morrow", "Creature Voices by Hale Ivers",
        {},
        "Art Modifications:", {},
        "Nell Ardent", "Bram Oakes", "Sela Vine",
        {},
        "Beta Testers:", {},
        "Ari Penn", "Cole Marsh", "Dara Frost", "Eli Stone", "Faye Lark", "Gus Reed", "Hana Moss", "Ivo Crane",
        "Jade Fell", "Kit Rowan", "Lena Shore",
        {}, {},
        "Special Thanks:", "The makers of our free tools",
        {}, {},
        "Thank you for playing!",
    };
    return lines;
}

Credits::Credits(std::function<void()> onEnd) : onEnd_(std::move(onEnd)) {
    Main::playBGM("Title");
    MainMenu::drawBackground(graphics(), {0, 0, 0});
    addChild(std::make_shared<Lights>(-2, 0.35, Lights::Options{.speed = 0.2, .ct = std::numbers::pi / 0.2}));
    addChild(std::make_shared<Lights>(-3, 0.35));
    auto shade = std::make_shared<kit::Sprite>();
    shade->graphics().beginFill(0x000000, 0.5);
    shade->graphics().drawRect(0, 0, 320, 224);
    shade->graphics().endFill();
    addChild(shade);
    credits = std::make_shared<kit::Sprite>();
    MainMenu::drawBackground(credits->graphics(), {0.5, 0.5, 1});
    const auto& lines = CREDITS();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i]) continue;
        auto text = std::make_shared<ui::Text>(0xFFFFFF, 10, 320, 1, *lines[i]);
        text->y = FIRST_LINE_Y + LINE_HEIGHT * static_cast<double>(i);
        credits->addChild(text);
    }
    addChild(credits);
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &Credits::init);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &Credits::destroy);
    addEventListener(kit::MouseEvent::MOUSE_DOWN, this, &Credits::mouse_down);
    addEventListener(kit::MouseEvent::MOUSE_UP, this, &Credits::mouse_up);
}

// A click leaves the credits as Escape does. Only a press made on the credits counts, so
// the release of the click that chose them (or of a story's last page) does not end them.
void Credits::mouse_down(kit::MouseEvent&) { pressed = true; }

void Credits::mouse_up(kit::MouseEvent&) {
    if (pressed) end();
}

void Credits::init(kit::Event& e) {
    // Removing the listener first keeps a repeated arrival on the stage from registering it twice,
    // which would double the scroll speed.
    destroy(e);
    addEventListener(kit::Event::ENTER_FRAME, this, &Credits::enter_frame);
}

void Credits::destroy(kit::Event&) { removeEventListener(kit::Event::ENTER_FRAME, this, &Credits::enter_frame); }

void Credits::enter_frame(kit::Event&) {
    credits->y -= 1;
    // With N lines the last stands at 230 + 20N in the layer. The scroll ends at -20N - 241, when
    // that line is at -11, above the top edge.
    if (credits->y < -(LINE_HEIGHT * static_cast<double>(CREDITS().size())) - 240) end();
}

void Credits::onEscape() { end(); }

// The end is reported once, whether it comes from the scroll or from Escape.
void Credits::end() {
    // destroy ignores its event, so this one only satisfies the signature.
    kit::Event none(kit::Event::REMOVED_FROM_STAGE);
    destroy(none);
    // The callback is moved to a local before it runs, so it stays valid even if it removes this
    // screen. The member is cleared explicitly because a moved-from std::function is not
    // guaranteed to be empty.
    if (auto fn = std::move(onEnd_)) {
        onEnd_ = nullptr;
        fn();
    }
}
