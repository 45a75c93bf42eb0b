#pragma once
// The window that types a text out like a typewriter, one character a frame, reading
// the text's control bytes: colours (0 to 7), line breaks (10), instant stretches
// (192), pauses (193 to 252) and the end (254, 255). A fully typed page waits under a
// blinking arrow until the player dismisses it; the close callback then either gives
// the box a new page (answering false) or lets it slide out (answering true).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Window.h"

namespace ui {

class Text;

class DialogBox : public Window {
public:
    using CloseCallback = std::function<bool(DialogBox&)>;

    static constexpr int ARROW_CT = 8;
    static constexpr int ARROW_CHAR = 134;
    static const std::array<uint32_t, 6> colors;

    DialogBox(const std::string* text, CloseCallback onClose, bool modal = true, int align = 0, int columns = 30,
              int lines = 4, int alignh = 0, int frameStyle = 1, int margin = 0);
    DialogBox(const std::string& text, CloseCallback onClose, bool modal = true, int align = 0, int columns = 30,
              int lines = 4, int alignh = 0, int frameStyle = 1, int margin = 0)
        : DialogBox(&text, std::move(onClose), modal, align, columns, lines, alignh, frameStyle, margin) {}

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
    int advanceState() const { return esc; }
    int pauseLeft() const { return wait; }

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
    int alignh;
    int esc = 0;
    int page = 0;  // counts setText calls, so typing notices a page replaced under it
    std::vector<std::shared_ptr<kit::Sprite>> lines;
};

} // namespace ui
