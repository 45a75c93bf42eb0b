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
#include "kit/StageSprite.h"

namespace kit {
class Event;
class KeyboardEvent;
class MouseEvent;
} // namespace kit

namespace ui {

class OnScreenKeyboard;

// Where the on-screen keyboard opens: at the bottom of the screen, or at the top for
// fields that sit low.
enum class KeyboardPlace { Bottom, Top };

struct TextFieldOptions {
    bool frame = true;
    bool password = false;  // shows '*' for every letter but the one just typed
    KeyboardPlace keyboard = KeyboardPlace::Bottom;
    // With the on-screen keyboard, the field takes the focus only when clicked, not as
    // soon as it joins the stage.
    bool waitForClick = false;
};

class TextField : public kit::StageSprite {
public:
    static TextField* focus;  // cleared by the focused field when it goes

    TextField(int maxLen, std::function<void()> onEnter, const std::string& text = "", TextFieldOptions options = {});
    ~TextField() override;

    virtual void closeKeyboard();
    virtual int length() const { return len; }
    virtual int getCursor() const { return cursor; }
    virtual int getCursorPos(kit::Point p) const;
    // Takes the focus from whichever field has it.
    void grabFocus();
    // A click on the field: moves the cursor there and takes the focus.
    void mouse_up(kit::MouseEvent& e) override;
    // Joining the stage takes the focus if no field has it; leaving gives it up.
    void init(kit::Event& e) override;
    void destroy(kit::Event& e) override;
    virtual void update();
    virtual std::string getText() const;
    virtual void setText(const std::string& s);
    virtual void insert(int code);
    virtual void moveCursor(int delta);
    virtual void backspace();
    void key_down(kit::KeyboardEvent& e) override;
    virtual bool isTextArea() const { return false; }

    std::function<void()> onEnter;
    int maxLength() const { return max_len; }
    const TextFieldOptions& options() const { return opts; }
    bool isFirst() const { return first; }
    OnScreenKeyboard* getKeyboard() const { return keyboard.get(); }
    // The glyph list drawn last: (x, y, glyph) triples in font units.
    const std::vector<double>& drawnGlyphs() const { return drawn; }

protected:
    void drawGlyphs();
    // Takes the focus (opening the on-screen keyboard if it is on), or gives it up.
    void takeFocus(bool joining);
    void dropFocus();

    int max_len;
    std::vector<int> chars;
    int len = 0;
    int cursor = 0;
    std::shared_ptr<kit::Sprite> inner;
    bool first = true;
    TextFieldOptions opts;
    bool password;
    std::shared_ptr<OnScreenKeyboard> keyboard;
    std::vector<double> drawn;
};

} // namespace ui
