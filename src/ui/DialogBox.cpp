#include "ui/DialogBox.h"

#include <algorithm>

#include "kit/MouseEvent.h"
#include "shell/Main.h"
#include "ui/Text.h"
#include "ui/TextCode.h"

namespace ui {

const std::array<uint32_t, 6> DialogBox::colors = {0xFFFFFF, 0xFF0000, 0x66BBFF, 0x60E000, 0xFFE981, 0xFFE981};

namespace {
// The font's cell: a character is FONT_SIZE wide, a line DIALOG_BOX_LINE_HEIGHT high.
constexpr int FONT_SIZE = 10;
constexpr int DIALOG_BOX_LINE_HEIGHT = 14;
// The space below the last line that is not part of the box.
constexpr int LINE_GAP = DIALOG_BOX_LINE_HEIGHT - FONT_SIZE;
constexpr int ARROW_COLOUR = 4;  // the yellow of colors
constexpr int ARROW_WIDTH = Main::WIDTH;
// While input is held the page types this many characters a frame.
constexpr int FAST_CHARS = 3;

// The byte that follows position i once the codes that show nothing (colours, instant
// typing, pauses) are passed over; 0 past the end.
int nextShownByte(const std::string& text, size_t i) {
    while (i < text.size()) {
        int c = static_cast<unsigned char>(text[i]);
        if (c == TextCode::RGB) i += 4;
        else if (TextCode::isColour(c) || c == TextCode::INSTANT || TextCode::isPause(c)) ++i;
        else return c;
    }
    return 0;
}
} // namespace

DialogBox::DialogBox(const std::string* textIn, CloseCallback callback, DialogBoxOptions o)
    : Window(o.columns * FONT_SIZE, o.lines * DIALOG_BOX_LINE_HEIGHT - LINE_GAP + o.margin,
             {.align = o.align, .modal = o.modal, .frame = o.frame, .closeButton = false, .alpha = WORDS_BOX_ALPHA}),
      _onClose(std::move(callback)), num_lines(o.lines), alignh(o.alignh), freshPress(o.freshPress),
      showsArrow(o.arrow) {
    for (int i = 0; i < o.lines; ++i) {
        auto sp = std::make_shared<kit::Sprite>();
        sp->y = o.margin + DIALOG_BOX_LINE_HEIGHT * i;
        lines.push_back(sp);
        addChild(sp);
    }
    arrow = std::make_shared<Text>(colors[ARROW_COLOUR], FONT_SIZE, ARROW_WIDTH, 1,
                                   std::string(1, static_cast<char>(ARROW_CHAR)));
    arrow->y = o.margin + DIALOG_BOX_LINE_HEIGHT * o.lines - LINE_GAP;
    arrow->visible = false;
    addChild(arrow);
    if (textIn) setText(*textIn);
}

int DialogBox::byteAt(int i) const {
    return i >= 0 && i < static_cast<int>(text.size()) ? static_cast<unsigned char>(text[i]) : 0;
}

bool DialogBox::typing() const { return hasText && cur < static_cast<int>(text.size()) && line < num_lines; }

bool DialogBox::arrowVisible() const { return arrow->visible; }

void DialogBox::setText(const std::string& t) {
    ++page;
    hasText = true;
    text = t;
    cur = 0;
    line = 0;
    col = colors[0];
    wait = 0;
    arrow->visible = false;
    arrowCt = ARROW_CT;
    for (auto& sp : lines) Main::removeAllChildren(*sp);
    nextChar();
}

void DialogBox::addText(kit::Sprite& sp) {
    auto run = std::make_shared<Text>(col, getFontSz(line), _width, 0);
    if (sp.numChildren() > 0) {
        auto* last = static_cast<Text*>(sp.getChildAt(sp.numChildren() - 1));
        run->x = last->x + getFontSz(line) * last->length();
    }
    sp.addChild(run);
}

void DialogBox::printChar(int c) {
    // Characters beyond the last line have nowhere to go: the page is full.
    if (line < 0 || line >= num_lines) return;
    kit::Sprite& sp = *lines[line];
    int size = getFontSz(line);
    int w;
    if (sp.numChildren() > 0) {
        static_cast<Text*>(sp.getChildAt(sp.numChildren() - 1))->appendChar(c);
        // The line so far, every coloured stretch of it, not only the last.
        w = 0;
        for (int i = 0; i < sp.numChildren(); ++i) w += size * static_cast<Text*>(sp.getChildAt(i))->length();
        // A full line ends here, unless its line break follows (after a colour, say).
        if (w >= _width && nextShownByte(text, cur + 1) != TextCode::LINE_BREAK) ++line;
    } else {
        auto fresh = std::make_shared<Text>(col, size, _width, 0, std::string(1, static_cast<char>(c)));
        sp.addChild(fresh);
        w = size;
    }
    if (alignh == TextAlign::Left) return;
    // The line's stretches stand side by side from where the whole line starts.
    double x = (_width - w) * (alignh == TextAlign::Centre ? 0.5 : 1.0);
    for (int i = 0; i < sp.numChildren(); ++i) {
        auto* stretch = static_cast<Text*>(sp.getChildAt(i));
        stretch->x = x;
        x += size * stretch->length();
    }
}

void DialogBox::nextChar(bool closeFlag) {
    bool instant = false;
    int startPage = page;
    int length = static_cast<int>(text.size());
    while (true) {
        bool goOn = false;
        int c = byteAt(cur);
        if (c == TextCode::LINE_BREAK) {
            ++line;
        } else if (TextCode::isColour(c)) {
            uint32_t color;
            int codeAt = cur;
            if (c == TextCode::RGB) {
                color = (byteAt(cur + 1) << 16) | (byteAt(cur + 2) << 8) | byteAt(cur + 3);
                cur += 3;
            } else {
                color = c == TextCode::BLACK ? 0x000000 : colors[c - TextCode::FIRST_COLOUR];
            }
            if (color != col) {
                col = color;
                if (line < num_lines) addText(*lines[line]);
            }
            // A colour costs no frame, unless it ends the text.
            goOn = codeAt + 1 < length;
        } else if (TextCode::isEnd(c)) {
            if (closeFlag) {
                close();
                // The callback gave the box a new page, which has begun typing on its own.
                if (page != startPage) return;
            }
        } else if (c == TextCode::INSTANT) {
            instant = !instant;
        } else if (TextCode::isPause(c)) {
            wait = c - TextCode::PAUSE_BASE;
        } else {
            printChar(c);
        }
        ++cur;
        // An instant stretch ends with its page: at the end of the text or of the lines.
        if (!typing()) return;
        if (!instant && !goOn) return;
    }
}

void DialogBox::close() {
    // The callback may change the view and so drop the box's holders.
    auto self = sharedAs<DialogBox>();
    arrow->visible = false;
    if (onClose()) beginClose();
}

bool DialogBox::onClose() {
    auto callback = std::move(_onClose);
    _onClose = nullptr;
    if (!callback) return true;
    return callback(*this);
}

bool DialogBox::doClose(bool force) {
    if (force && !onClose()) return false;
    return Window::doClose(force);
}

void DialogBox::mouse_up(kit::MouseEvent&) {
    // A release while the page types shows the rest at once; dismissing takes a
    // further press, so this click is spent (a quick one must not also count as a
    // press on the finished page). Once the page is typed, the release is what
    // dismisses it (the next frame sees the input let go), so the advance state is
    // left alone.
    if (modal && typing()) {
        while (typing()) nextChar(false);
        advance = Advance::Idle;
        clickSpent = true;
    }
}

void DialogBox::sampleInput() {
    if (_close || !isTopOfStack()) {
        advance = Advance::Idle;
        return;
    }
    const bool keys = std::any_of(Main::key_dir.begin(), Main::key_dir.end(), [](bool k) { return k; });
    if (!sampled) {
        staleKeys = keys;
        staleMouse = freshPress && Main::mouse_pressed;
    }
    sampled = true;
    if (!keys) staleKeys = false;
    if (!Main::mouse_pressed) staleMouse = false;
    // A quick click counts for the frame after it, unless it completed the page.
    const bool mouse = (Main::mouse_pressed && !staleMouse) || (!clickSpent && Main::mouse_tapped);
    bool held = mouse || (keys && !staleKeys);
    clickSpent = false;
    if (advance == Advance::Idle && held) {
        advance = Advance::Held;
        holdLeft = HOLD_FRAMES;
        pressWhileTyping = typing();
    } else if (advance != Advance::Idle && !held) {
        advance = Advance::Released;
    }
}

void DialogBox::waitForPlayer() {
    --arrowCt;
    arrow->x = -x;  // centred on the screen
    if (arrowCt <= 0) {
        arrowCt = ARROW_CT;
        arrow->visible = showsArrow && !arrow->visible;
    }
    if (advance == Advance::Released && pressWhileTyping)
        advance = Advance::Idle;  // the click that finished the page does not dismiss it too
    else if (advance == Advance::Released || (advance == Advance::Held && holdLeft <= 1))
        close();
    else if (advance == Advance::Held)
        --holdLeft;
}

void DialogBox::enter_frame(kit::Event&) {
    if (!handle_frame()) return;
    sampleInput();
    if (advance == Advance::Idle && wait > 0) {
        --wait;
        return;
    }
    if (advance != Advance::Idle) wait = 0;  // held input cuts pauses short
    if (typing()) {
        nextChar();
        if (advance != Advance::Idle)
            for (int k = 1; k < FAST_CHARS && typing(); ++k) nextChar();
        if (advance == Advance::Released) advance = Advance::Idle;
    } else if (hasText) {
        waitForPlayer();
    }
}

DialogBoxOptions DialogBox::oneLine(const std::string& text) {
    return {.columns = std::max(1, static_cast<int>(text.size())), .lines = 1, .alignh = TextAlign::Centre};
}

DialogBox::CloseCallback DialogBox::list(std::vector<std::string> pages, CloseCallback then) {
    struct State {
        std::vector<std::string> pages;
        CloseCallback then;
        size_t i = 0;
    };
    auto state = std::make_shared<State>(State{std::move(pages), std::move(then)});
    struct Step {
        static CloseCallback make(std::shared_ptr<State> s) {
            return [s](DialogBox& d) -> bool {
                if (s->i < s->pages.size()) {
                    d.setText(s->pages[s->i++]);
                    d.setOnClose(make(s));
                    return false;
                }
                return s->then ? s->then(d) : true;
            };
        }
    };
    return Step::make(state);
}

int DialogBox::breakLines(std::string& buffer, const std::string& text, int w, int p, int m) {
    int n = 1;
    int L = static_cast<int>(text.size());
    if (w < 1) w = 1;
    while (L - p > w) {
        int limit = std::min(p + w, L - 1);
        int e = static_cast<int>(text.rfind('\n', limit));
        bool breakChar = true;
        if (e <= p) e = static_cast<int>(text.rfind(' ', limit));
        if (e <= p) {
            e = p + w;
            breakChar = false;
        }
        buffer.append(text, p, e - p);
        buffer += '\n';
        p = breakChar ? e + 1 : e;
        if (n == m || p == L) return n;
        ++n;
    }
    buffer.append(text, p, std::string::npos);
    return n;
}

} // namespace ui
