/*
 * Edits a row of cells padded with spaces and redraws it after each change. key_down passes keys
 * to insert, backspace or moveCursor, which change chars and cursor and then call the virtual
 * update. That also recomputes len, the end of the text without trailing blanks, on which getText
 * and mouse_up depend. The static focus decides which field shows a cursor and takes keys;
 * takeFocus sets it and dropFocus clears it.
 */
#include "ui/TextField.h"

#include <algorithm>

#include "kit/Event.h"
#include "kit/Graphics.h"
#include "kit/Keyboard.h"
#include "kit/KeyboardEvent.h"
#include "kit/MouseEvent.h"
#include "kit/Tilesheet.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/OnScreenKeyboard.h"
#include "ui/Text.h"
#include "ui/Window.h"

namespace ui {

TextField* TextField::focus = nullptr;

namespace {
constexpr int FIELD_SPACE = 32;
constexpr int CURSOR_GLYPH = '_' - 33;
} // namespace

TextField::TextField(int maxLen, std::function<void()> enter, const std::string& text, TextFieldOptions options)
    : kit::StageSprite({.releases = true, .stageKeys = true}), onEnter(std::move(enter)), max_len(maxLen),
      opts(options), password(options.password) {
    Text::initTilesheet();
    if (opts.frame) Frame::drawFrame(graphics(), -8, -8, max_len * 10 + 26, 26, true);
    inner = std::make_shared<kit::Sprite>();
    inner->scaleX = inner->scaleY = 10.0 / Text::FONT_HT;
    addChild(inner);
    setText(text);
}

TextField::~TextField() {
    // focus is a raw pointer, so it must not outlive the field it names.
    if (focus == this) focus = nullptr;
}

void TextField::setText(const std::string& s) {
    chars.clear();
    for (unsigned char c : s) chars.push_back(c);
    while (static_cast<int>(chars.size()) < max_len) chars.push_back(FIELD_SPACE);
    cursor = static_cast<int>(s.size());
    update();
}

std::string TextField::getText() const {
    std::string out;
    // Blanks inside the text are kept; those after the last filled cell lie beyond len.
    for (int i = 0; i < len; ++i) out += static_cast<char>(chars[i]);
    return out;
}

void TextField::update() {
    drawn.clear();
    const int H = Text::FONT_HT;
    bool focused = focus == this;
    // Masking needs len before the drawing loop: blanks inside a password also show as '*', and
    // only those after its end stay empty.
    if (password) {
        len = 0;
        for (int i = max_len - 1; i >= 0; --i)
            if (chars[i] != FIELD_SPACE) {
                len = i + 1;
                break;
            }
    }
    int last = -1;
    for (int i = 0; i < max_len; ++i) {
        int c = chars[i];
        if (password && i < len) {
            // While focused, the letter left of the cursor is shown plain: "abc" with cursor 3
            // draws as **c.
            if (focused && i + 1 == cursor) {
                if (c == FIELD_SPACE) continue;
            } else {
                c = '*';
            }
        } else if (c == FIELD_SPACE) {
            continue;
        }
        drawn.insert(drawn.end(), {double(i * H), 0, double(c - 33)});
        last = i;
    }
    if (!password) len = last + 1;
    if (focused) drawn.insert(drawn.end(), {double(cursor * H), 2, double(CURSOR_GLYPH)});
    drawGlyphs();
}

void TextField::drawGlyphs() {
    inner->graphics().clear();
    if (drawn.empty()) return;
    std::vector<float> tiles(drawn.begin(), drawn.end());
    inner->graphics().drawTiles(*Text::tilesheet, tiles, Text::FONT_HT != 10);
}

void TextField::insert(int code) {
    if (code < 32 || code > 126) return;
    // The first typed character replaces the whole preset text, unless backspace or moveCursor ran
    // before it.
    if (first) {
        first = false;
        setText(std::string(1, static_cast<char>(code)));
        return;
    }
    if (cursor < 0 || cursor >= max_len) return;
    chars[cursor] = code;
    ++cursor;
    update();
}

void TextField::backspace() {
    if (cursor <= 0) return;
    first = false;
    --cursor;
    if (cursor < static_cast<int>(chars.size())) chars[cursor] = FIELD_SPACE;
    update();
}

// max_len itself is a valid cursor, one past the last cell. With 10 cells, left from 0 goes to 9
// and right from 10 goes to 0.
void TextField::moveCursor(int delta) {
    first = false;
    cursor += delta;
    if (cursor < 0)
        cursor = max_len - 1;
    else if (cursor > max_len)
        cursor = 0;
    update();
}

int TextField::getCursorPos(kit::Point p) const { return static_cast<int>(std::floor(p.x / 10)); }

void TextField::key_down(kit::KeyboardEvent& e) {
    if (focus != this || keyboard) return;
    ui::Window* own = Main::getWindow(this);
    ui::Window* top = Main::peekLast();
    // A field inside a window takes keys only while that window is top of the stack, one outside
    // any window only while no menu is open.
    if (own ? own != top : !Main::menus.empty()) return;
    switch (e.keyCode) {
    case kit::Keyboard::BACKSPACE: backspace(); break;
    case kit::Keyboard::ENTER:
        if (onEnter) onEnter();
        break;
    case kit::Keyboard::LEFT: moveCursor(-1); break;
    case kit::Keyboard::RIGHT: moveCursor(1); break;
    case kit::Keyboard::DELETE:
        if (cursor >= 0 && cursor < max_len) {
            chars[cursor] = FIELD_SPACE;
            update();
        }
        break;
    default: insert(e.charCode);
    }
}

void TextField::init(kit::Event& e) {
    kit::StageSprite::init(e);
    // takeFocus returns at once while any field has the focus, this one included, so an old hold
    // is given up first.
    dropFocus();
    takeFocus(true);
}

void TextField::destroy(kit::Event& e) {
    dropFocus();
    kit::StageSprite::destroy(e);
}

void TextField::takeFocus(bool joining) {
    if (focus) return;
    if (Main::onscreen_keyboard && joining && opts.waitForClick) return;
    focus = this;
    update();
    if (!Main::onscreen_keyboard) return;
    auto self = std::static_pointer_cast<TextField>(shared_from_this());
    keyboard = std::make_shared<OnScreenKeyboard>(self, opts.keyboard);
    Main::openMenuLater(keyboard);
}

void TextField::dropFocus() {
    if (focus == this) {
        focus = nullptr;
        update();
    }
    if (keyboard) {
        // The member is emptied before the close begins, so a call back into dropFocus finds
        // nothing left to close.
        auto k = std::move(keyboard);
        keyboard = nullptr;
        k->beginClose();
    }
}

void TextField::mouse_up(kit::MouseEvent& e) {
    int pos = getCursorPos(globalToLocal({e.stageX, e.stageY}));
    // A click past the text lands right after its last filled cell.
    cursor = std::clamp(pos, 0, len);
    update();
    if (focus == this) return;
    Main::playSFX("click");
    grabFocus();
}

void TextField::grabFocus() {
    if (focus == this) return;
    if (focus) focus->dropFocus();
    takeFocus(false);
}

void TextField::closeKeyboard() { dropFocus(); }

} // namespace ui
