#pragma once
// The window that types a text out like a typewriter, one character a frame, reading
// the text's control bytes (ui::TextCode): colours, line breaks, instant stretches,
// pauses and the end codes. A fully typed page waits under a blinking arrow until the
// player dismisses it; the close callback then either gives the box a new page
// (answering false) or lets it slide out (answering true). A callback may change the
// view, which drops the box: the box keeps itself alive until the dismissal returns.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Window.h"

namespace ui {

class Text;

// How a dialogue box is made, e.g. DialogBox(text, cb, {.align = WindowAlign::Centre, .lines = 3}).
struct DialogBoxOptions {
    bool modal = true;
    WindowAlign align = WindowAlign::Top;
    int columns = 30;  // characters a line
    int lines = 4;     // lines a page
    TextAlign alignh = TextAlign::Left;
    FrameStyle frame = FrameStyle::Flat;
    int margin = 0;  // extra height above the first line
    // A mouse press already held when the box first looks at the input is not an answer
    // to it (a spell still in the hand as a battle ends): it neither hurries nor dismisses
    // the box; the next press does.
    bool freshPress = false;
    // Whether a typed page shows the blinking arrow that asks for a click (a notice that
    // leaves by itself asks for none).
    bool arrow = true;
};

class DialogBox : public Window {
public:
    using CloseCallback = std::function<bool(DialogBox&)>;

    static constexpr int ARROW_CT = 8;
    static constexpr int ARROW_CHAR = 134;
    static const std::array<uint32_t, 6> colors;

    // The player's input as the box sees it, sampled once a frame (a click quicker than
    // a frame counts for the frame after it): a press held for HOLD_FRAMES frames while
    // the arrow shows dismisses the box, and so does a release, unless the press began
    // while the page still typed: that click was meant to show the rest of the page, and
    // its release leaves the page up to be read.
    enum class Advance { Idle, Held, Released };
    static constexpr int HOLD_FRAMES = 5;

    // A null text types nothing and shows no arrow until setText gives one.
    DialogBox(const std::string* text, CloseCallback onClose, DialogBoxOptions options = {});
    DialogBox(const std::string& text, CloseCallback onClose, DialogBoxOptions options = {})
        : DialogBox(&text, std::move(onClose), options) {}

    virtual void setText(const std::string& text);
    virtual int getFontSz(int line) const { return 10; }
    virtual void addText(kit::Sprite& lineSprite);
    virtual void close();
    virtual void nextChar(bool closeFlag = true);

    bool doClose(bool force) override;
    bool onClose() override;
    void mouse_up(kit::MouseEvent& e) override;

    void setOnClose(CloseCallback callback) { _onClose = std::move(callback); }
    bool hasOnClose() const { return static_cast<bool>(_onClose); }
    // The page as it was given, control bytes included.
    const std::string& getText() const { return text; }
    // Whether the page still types (text left and a line to take it).
    bool typing() const;
    bool arrowVisible() const;
    kit::Sprite& lineSprite(int i) const { return *lines.at(i); }
    int numLines() const { return num_lines; }
    Advance advanceState() const { return advance; }
    int pauseLeft() const { return wait; }

    // A single line as wide as its text, centred: a short notice that leaves the corners of
    // the screen (a window's close button, the mini-map, the menu button) in view.
    static DialogBoxOptions oneLine(const std::string& text);
    // Shows the pages one after another in the box it is given, then hands over to `then`.
    static CloseCallback list(std::vector<std::string> pages, CloseCallback then);
    // Word-wraps text from position into lines of at most width characters, appended
    // to buffer with line breaks between them; answers the number of lines written.
    static int breakLines(std::string& buffer, const std::string& text, int width, int position = 0,
                          int maximum = 10000);

protected:
    void enter_frame(kit::Event& e) override;

private:
    void printChar(int c);
    // The advance state from this frame's input.
    void sampleInput();
    // A typed page: the arrow blinks and the input may dismiss the box.
    void waitForPlayer();
    int byteAt(int i) const;

    bool hasText = false;
    std::string text;
    int cur = 0;
    int line = 0;
    uint32_t col = 0xFFFFFF;
    int wait = 0;
    CloseCallback _onClose;
    std::shared_ptr<Text> arrow;
    int arrowCt = ARROW_CT;
    int num_lines;
    TextAlign alignh;
    Advance advance = Advance::Idle;
    int holdLeft = 0;  // frames the press must still be held to dismiss, while Held
    bool clickSpent = false;  // the last release completed the page
    bool pressWhileTyping = false;  // the press under way began before the page was typed
    // Whether the box has sampled the input yet, and whether a direction key held when it
    // first did (the walk that bumped into a sign) is still held: such a key does not
    // count until it has been let go, so the box is not dismissed before it is read.
    bool sampled = false;
    bool staleKeys = false;
    bool freshPress = false;  // the options' freshPress
    bool showsArrow = true;   // the options' arrow
    bool staleMouse = false;  // the press held when the box first sampled, while it is held
    int page = 0;  // counts setText calls, so typing notices a page replaced under it
    std::vector<std::shared_ptr<kit::Sprite>> lines;
};

} // namespace ui
