#include "ui/DialogBox.h"

#include "Main.h"
#include "kit/MouseEvent.h"
#include "ui/Text.h"

namespace ui {

const std::array<uint32_t, 6> DialogBox::colors = {0xFFFFFF, 0xFF0000, 0x66BBFF, 0x60E000, 0xFFE981, 0xFFE981};

DialogBox::DialogBox(const std::string* textIn, CloseCallback callback, bool isModal, int alignTo, int columns,
                     int lineCount, int alignH, int frameStyle, int margin)
    : Window(columns * 10, lineCount * 14 - 4 + margin, alignTo, isModal, frameStyle, false, 0.7),
      _onClose(std::move(callback)), num_lines(lineCount), alignh(alignH) {
    for (int i = 0; i < lineCount; ++i) {
        auto sp = std::make_shared<kit::Sprite>();
        sp->y = margin + 14 * i;
        lines.push_back(sp);
        addChild(sp);
    }
    arrow = std::make_shared<Text>(colors[4], 10, 320, 1, std::string(1, static_cast<char>(ARROW_CHAR)));
    arrow->y = margin + 14 * lineCount - 4;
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
    Text* run;
    int w;
    if (sp.numChildren() > 0) {
        run = static_cast<Text*>(sp.getChildAt(sp.numChildren() - 1));
        run->appendChar(c);
        w = size * run->length();
        if (w >= _width && byteAt(cur + 1) != 10) ++line;
    } else {
        auto fresh = std::make_shared<Text>(col, size, _width, 0, std::string(1, static_cast<char>(c)));
        sp.addChild(fresh);
        run = fresh.get();
        w = size;
    }
    if (alignh != 0) run->x = (_width - w) * (alignh == 1 ? 0.5 : 1.0);
}

void DialogBox::nextChar(bool closeFlag) {
    bool instant = false;
    int startPage = page;
    int length = static_cast<int>(text.size());
    while (true) {
        bool goOn = false;
        int c = byteAt(cur);
        if (c == 10) {
            ++line;
        } else if (c <= 7) {
            uint32_t color;
            int codeAt = cur;
            if (c == 7) {
                color = (byteAt(cur + 1) << 16) | (byteAt(cur + 2) << 8) | byteAt(cur + 3);
                cur += 3;
            } else {
                color = c == 0 ? 0x000000 : colors[c - 1];
            }
            if (color != col) {
                col = color;
                if (line < num_lines) addText(*lines[line]);
            }
            goOn = codeAt + 1 < length;
        } else if (c == 254 || c == 255) {
            if (closeFlag) {
                close();
                // The callback gave the box a new page, which has begun typing on its own.
                if (page != startPage) return;
            }
        } else if (c == 192) {
            instant = !instant;
        } else if (c >= 193 && c <= 252) {
            wait = c - 192;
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
    if (modal && typing()) {
        while (typing()) nextChar(false);
    }
    esc = 0;
}

void DialogBox::enter_frame(kit::Event&) {
    if (!handle_frame()) return;
    if (_close || !modal || Main::menus.empty() || Main::menus.back() != this) {
        esc = 0;
    } else {
        bool held = Main::inputPressed();
        if (esc == 0 && held)
            esc = 5;
        else if (esc > 0 && !held)
            esc = 6;
    }
    if (esc <= 0 && wait > 0) {
        --wait;
        return;
    }
    if (esc > 0) wait = 0;
    if (typing()) {
        nextChar();
        if (esc > 0)
            for (int k = 0; k < 2 && typing(); ++k) nextChar();
        if (esc == 6) esc = 0;
    } else if (hasText) {
        --arrowCt;
        arrow->x = -x;
        if (arrowCt <= 0) {
            arrowCt = ARROW_CT;
            arrow->visible = !arrow->visible;
        }
        if (esc == 6 || esc == 1)
            close();
        else if (esc > 1)
            --esc;
    }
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
