/*
 * Lays out the entries in the constructor, then turns mouse releases into calls of the callback.
 * The Window base needs its size first, so getWidth and getHeight measure the choices before any
 * text exists. Texts and icons are filled in step, so index i in either means choice i. mouse_down
 * notes that the press began here, mouse_up looks for the entry that was hit, and onClose reports
 * -1 if the callback is still set.
 */
#include "ui/ChoiceDialog.h"

#include <algorithm>

#include "kit/MouseEvent.h"
#include "shell/KindPicture.h"
#include "shell/Main.h"
#include "ui/Text.h"

namespace ui {

namespace {
constexpr int CHOICE_CELL = 32;
constexpr size_t FIRST_LINE_MAX = 24;

// Index of the last space at or before FIRST_LINE_MAX, or -1.
int splitAt(const std::string& s) {
    // A space at index 24 still counts and leaves a first line of exactly 24 characters.
    size_t k = s.rfind(' ', FIRST_LINE_MAX);
    return k == std::string::npos ? -1 : static_cast<int>(k);
}
} // namespace

int ChoiceDialog::firstLineLength(const std::string& s) {
    return s.size() > FIRST_LINE_MAX ? splitAt(s) : static_cast<int>(s.size());
}

int ChoiceDialog::getWidth(const std::vector<std::string>& choices) {
    // A long entry without a space measures -1, which the starting 0 outweighs. Seven entries
    // whose longest first line is 8 give 16, so the window is 10 * 16 + 64 = 224 wide.
    int w = 0;
    for (const auto& c : choices) w = std::max(w, firstLineLength(c));
    return choices.size() > 5 ? w * 2 : w;
}

int ChoiceDialog::getHeight(const std::vector<std::string>& choices) {
    int n = static_cast<int>(choices.size());
    return n < 6 ? n : (n + 1) / 2;
}

ChoiceDialog::ChoiceDialog(std::vector<std::string> choices, std::vector<int> iconList, SelectCallback select,
                           ChoiceOptions o)
    : Window(10 * getWidth(choices) + 2 * CHOICE_CELL, CHOICE_CELL * getHeight(choices),
             {.align = o.align, .modal = o.modal, .frame = o.frame, .closeButton = o.closeButton,
              .alpha = WORDS_BOX_ALPHA}),
      selectable(std::move(o.selectable)),
      outsideCloses(o.outsideCloses) {
    int n = static_cast<int>(choices.size());
    // With seven entries h is 3: 0 to 2 fill the left column, 3 to 5 the right, and 6 stands alone
    // in the row below, a quarter of the width in.
    int h = n / 2;
    for (int i = 0; i < n; ++i) {
        int ex = 0, ey = CHOICE_CELL * i;
        if (n >= 6) {
            if (i < h) {
                ey = CHOICE_CELL * i;
            } else if (i < 2 * h) {
                ex = _width / 2;
                ey = CHOICE_CELL * (i - h);
            } else {
                ex = _width / 2 - _width / 4;
                ey = CHOICE_CELL * h;
            }
        }
        uint32_t color = isSelectable(i) ? ENABLED_COL : o.disabledColor;
        auto text = createText(color, o.textAlign, choices[i], ey);
        text->x = ex + CHOICE_CELL;
        addChild(text);
        texts.push_back(text);
        int iconId = i < static_cast<int>(iconList.size()) ? iconList[i] : 0;
        auto icon = createIcon(iconId);
        icon->x = ex;
        icon->y = ey;
        if (iconId >= Main::ATTR_ST && iconId < Main::MISC_ST) {
            icon->x += 8;
            icon->y += 8;
        }
        if (o.tint) Text::_setColor(*icon, color);
        addChild(icon);
        icons.push_back(icon);
    }
    onSelect = std::move(select);
}

std::shared_ptr<Text> ChoiceDialog::createText(uint32_t color, TextAlign textAlign, const std::string& s, int rowY) {
    int width = _width / 2 - CHOICE_CELL;
    std::string first = s, second;
    bool two = s.size() > FIRST_LINE_MAX;
    if (two) {
        int k = splitAt(s);
        // Without a space k is -1: the first line is empty and the second starts at character 0.
        first = k < 0 ? std::string() : s.substr(0, k);
        second = s.substr(k + 1, FIRST_LINE_MAX);
    }
    int align = static_cast<int>(textAlign);
    auto text = std::make_shared<Text>(color, 10, width, align, first);
    if (two) {
        auto rest = std::make_shared<Text>(0xFFFFFF, 10, width, align, second);
        // The second line is a child and inherits the text's scale; dividing by it gives 12 pixels
        // on screen.
        rest->y = 12 / text->scaleY;
        text->addChild(rest);
        text->y = rowY + 5;
    } else {
        text->y = rowY + 11;
    }
    return text;
}

std::shared_ptr<kit::Sprite> ChoiceDialog::createIcon(int icon) {
    if (icon >= 0) return Main::createCoreSprite(icon);
    auto sprite = std::make_shared<kit::Sprite>();
    if (icon == -1) {
        auto q = std::make_shared<Text>(0xFFFFFF, 20, 32, 1, "?");
        q->y = 6;
        sprite->addChild(q);
    } else if (auto tiles = KindPicture::tiles(static_cast<size_t>(-icon - 2), 0.5, 0.5); !tiles.empty()) {
        Main::drawCore(sprite->graphics(), tiles);
    }
    return sprite;
}

void ChoiceDialog::mouse_down(kit::MouseEvent& e) {
    Window::mouse_down(e);
    pressedOpen = !isPaused();
}

void ChoiceDialog::mouse_up(kit::MouseEvent& e) {
    if (isPaused()) return;
    if (!pressedOpen) return;
    // The press is used up here, so it leads to one choice at most.
    pressedOpen = false;
    if (onSelect) {
        for (int i = 0; i < entryCount(); ++i) {
            if (!isSelectable(i)) continue;
            if (!Main::containsPoint(*icons[i], e.stageX, e.stageY) &&
                !Text::containsPoint(*texts[i], e.stageX, e.stageY, 32))
                continue;
            bool closing = closeButton != nullptr;
            if (closing) beginClose();
            auto select = onSelect;  // the callback may replace or drop this dialog's
            // Cleared before the call so that onClose does not add a -1 after the choice. Without
            // a close button the callback stays set and the dialog can report again.
            if (closing) onSelect = nullptr;
            select(i);
            Main::playSFX("click");
            return;
        }
    }
    if (closeButton) windowMouseUp(e);
}

bool ChoiceDialog::onClose() {
    if (onSelect) {
        // Taken out before the call, so a callback that leads back here is not called a second
        // time.
        auto select = std::move(onSelect);
        onSelect = nullptr;
        select(-1);
    }
    return true;
}

} // namespace ui
