#pragma once
// Stand-in for a window of a subsystem not yet built (the name entry, alignment and
// first-follower choices, load and save screens, options, the party, profile, spell,
// inventory, bestiary and battle-log windows, the online exchange): a small framed
// modal window that shows the name of what it stands for and closes with Escape.
#include <functional>
#include <string>
#include <vector>

#include "ui/Text.h"
#include "ui/Window.h"

class PlaceholderScreen : public ui::Window {
public:
    explicit PlaceholderScreen(std::string name, std::vector<std::string> items = {})
        : ui::Window(200, 48, {.align = ui::WindowAlign::Centre, .frame = ui::FrameStyle::Textured}), name(std::move(name)), items(std::move(items)) {
        auto title = std::make_shared<ui::Text>(0xFFFFFF, 10, 200, 1, this->name);
        title->y = 10;
        addChild(title);
        auto later = std::make_shared<ui::Text>(0x999999, 10, 200, 1, "(coming soon)");
        later->y = 26;
        addChild(later);
    }
    std::string name;
    std::vector<std::string> items;  // what it was given to show (a list of slots, ...)
    // Runs once the window has slid out (a dialogue box's close action).
    std::function<void()> onClosed;
    bool onClose() override {
        if (auto fn = std::move(onClosed)) {
            onClosed = nullptr;
            fn();
        }
        return true;
    }
};
