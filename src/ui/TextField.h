#pragma once
// A single-line text entry of a fixed number of character cells in the bitmap font.
// Typing overwrites the cell under the cursor; blanks are cells holding a space. Keys
// come from the stage's key-down events or, with the on-screen keyboard switched on,
// from an OnScreenKeyboard the field opens when it takes the focus. At most one field
// has the focus at a time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/Geometry.h"
#include "kit/Sprite.h"

namespace kit {
class Event;
class KeyboardEvent;
class MouseEvent;
class Stage;
} // namespace kit

namespace ui {

class OnScreenKeyboard;

class TextField : public kit::Sprite {
public:
    static constexpr int KEYBOARD_TOP = 1;
    static constexpr int KEYBOARD_CLOSED = 2;
    static TextField* focus;

    TextField(int maxLen, std::function<void()> onEnter, const std::string& text = "", bool frame = true,
              bool password = false, int flags = 0);
    ~TextField() override;

    virtual void closeKeyboard();
    virtual int length() const { return len; }
    virtual int getCursor() const { return cursor; }
    virtual int getCursorPos(kit::Point p) const;
    virtual void grabFocus(kit::MouseEvent* e);
    virtual void init(kit::Event* e);
    virtual void destroy(kit::Event* e);
    virtual void update();
    virtual std::string getText() const;
    virtual void setText(const std::string& s);
    virtual void insert(int code);
    virtual void moveCursor(int delta);
    virtual void backspace();
    virtual void key_down(kit::KeyboardEvent& e);
    virtual bool isTextArea() const { return false; }

    std::function<void()> onEnter;
    int maxLength() const { return max_len; }
    int getFlags() const { return flags; }
    bool isFirst() const { return first; }
    OnScreenKeyboard* getKeyboard() const { return keyboard.get(); }
    // The glyph list drawn last: (x, y, glyph) triples in font units.
    const std::vector<double>& drawnGlyphs() const { return drawn; }

protected:
    void drawGlyphs();

    int max_len;
    std::vector<int> chars;
    int len = 0;
    int cursor = 0;
    std::shared_ptr<kit::Sprite> inner;
    bool first = true;
    bool password;
    std::shared_ptr<OnScreenKeyboard> keyboard;
    int flags;
    std::vector<double> drawn;

private:
    void initListener(kit::Event& e) { init(&e); }
    void destroyListener(kit::Event& e) { destroy(&e); }
    void grabListener(kit::MouseEvent& e) { grabFocus(&e); }
    void keyListener(kit::KeyboardEvent& e) { key_down(e); }
    kit::Stage* tracked = nullptr;
};

} // namespace ui
