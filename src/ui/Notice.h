#pragma once
// A box of one line that tells the player of something done (a game saved) and asks for
// nothing. It stands aside from the window stack and takes no click: the game goes on
// beneath it, and the next click reaches the screen as if the box were not there (a point
// of the world map opens). It slides out by itself after a few seconds, or at that click,
// and shows no arrow asking for one.
// A click under way when it first looks at the input (the click that did the thing it
// tells of) does not count.
#include <string>

#include "ui/DialogBox.h"

namespace ui {

class Notice : public DialogBox {
public:
    static constexpr int SHOWN_FRAMES = 72;  // three seconds at rest before it leaves

    explicit Notice(const std::string& text, WindowAlign align = WindowAlign::Top);

protected:
    void enter_frame(kit::Event& e) override;

private:
    int shownLeft = SHOWN_FRAMES;
    bool sampled = false;
    bool staleInput = false;  // a click under way when the box first looked, until it ends
};

} // namespace ui
