/*
 * Types into a text field from keys clicked on the screen. Character keys call insert, and special
 * keys call the method bound to them; both reach the field through a weak pointer, so they leave
 * it alone once it is gone. The constructor builds both layers once, and showLayer swaps the one
 * attached to the window. The shift state is 0 for off, 1 for the next character and 2 for locked,
 * and the letter keys' own codes change with it.
 */
#include "ui/OnScreenKeyboard.h"

#include "kit/MouseEvent.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Key.h"
#include "ui/SpecialKey.h"
#include "ui/SpecialKeyRep.h"
#include "ui/Text.h"
#include "ui/TextField.h"

namespace ui {

const std::array<std::string, 3> OnScreenKeyboard::keys = {"qwertyuiop", "asdfghjkl", "zxcvbnm,."};
const std::array<std::string, 3> OnScreenKeyboard::nums = {"[1234567890]", "{@#$%&*-+()}", "!\"':;/?=~"};

namespace {
const std::string SHIFT_LABEL = " \x81 ";
const std::string SHIFT_LOCKED = " \x81.";
} // namespace

OnScreenKeyboard::OnScreenKeyboard(std::shared_ptr<TextField> field, KeyboardPlace place)
    : Window(Main::WIDTH, 100,
             {.align = place == KeyboardPlace::Top ? WindowAlign::Top : WindowAlign::Bottom, .frame = FrameStyle::None}),
      text_field(field) {
    bool atTop = place == KeyboardPlace::Top;
    // Moving the whole layer lets both placements share the same key coordinates.
    int offset = atTop ? -12 : 0;
    if (atTop)
        Frame::drawTopFrame(graphics(), 0, -8, 320, 108);
    else
        Frame::drawBottomFrame(graphics(), 0, 0, 320, 108);

    auto key = [this](kit::Sprite& layer, int code, double kx, double ky) {
        layer.addChild(std::make_shared<ui::Key>(this, code, kx, ky));
    };
    auto special = [](kit::Sprite& layer, const std::string& label, double kx, double ky, int w,
                      SpecialKey::Action act) {
        auto k = std::make_shared<SpecialKey>(label, kx, ky, w, std::move(act));
        layer.addChild(k);
        return k;
    };
    auto repeating = [](kit::Sprite& layer, const std::string& label, double kx, double ky, int w,
                        SpecialKey::Action act) { layer.addChild(std::make_shared<SpecialKeyRep>(label, kx, ky, w, std::move(act))); };
    // Turns a member function into a key's action. It holds a plain this, so the keys must not be
    // used after the keyboard is destroyed.
    auto bind = [this](void (OnScreenKeyboard::*fn)(kit::MouseEvent*)) {
        return [this, fn](kit::MouseEvent* e) { (this->*fn)(e); };
    };

    letters = std::make_shared<kit::Sprite>();
    letters->y = offset;
    // These rows must be added before any other key, because setShift takes the layer's first 26
    // children for the letters. The rows give 10 + 9 + 7 letters, which puts the comma and full
    // stop at indices 26 and 27, out of its reach.
    for (int r = 0; r < 3; ++r)
        for (size_t j = 0; j < keys[r].size(); ++j)
            key(*letters, static_cast<unsigned char>(keys[r][j]), 30 + 10 * r + 26.0 * j, 4 + 26 * r);
    key(*letters, '/', 56, 82);
    key(*letters, ' ', 82, 82);
    key(*letters, '\'', 212, 82);
    key(*letters, '-', 238, 82);
    shift_button.push_back(special(*letters, SHIFT_LABEL, 4, 56, 46, bind(&OnScreenKeyboard::onShift)));
    shift_button.push_back(special(*letters, SHIFT_LABEL, 284, 56, 32, bind(&OnScreenKeyboard::onShift)));
    special(*letters, "\x82", 274, 30, 42, bind(&OnScreenKeyboard::enter));
    repeating(*letters, "\x85", 290, 4, 26, bind(&OnScreenKeyboard::backspace));
    repeating(*letters, "\x83", 20, 82, 36, bind(&OnScreenKeyboard::left));
    repeating(*letters, "\x84", 264, 82, 36, bind(&OnScreenKeyboard::right));
    special(*letters, "123", 4, 30, 36, bind(&OnScreenKeyboard::num));
    key(*letters, '_', 4, 4);
    addChild(letters);

    numbers = std::make_shared<kit::Sprite>();
    numbers->y = offset;
    for (int r = 0; r < 3; ++r) {
        // The third row starts further right to leave room for "ABC"; its nine keys end at 42 +
        // 234 = 276, where backspace begins.
        double x0 = r < 2 ? 4 : 42;
        for (size_t j = 0; j < nums[r].size(); ++j)
            key(*numbers, static_cast<unsigned char>(nums[r][j]), x0 + 26.0 * j, 4 + 26 * r);
    }
    special(*numbers, "ABC", 7, 56, 36, bind(&OnScreenKeyboard::let));
    repeating(*numbers, "\x85", 276, 56, 36, bind(&OnScreenKeyboard::backspace));
    repeating(*numbers, "\x83", 20, 82, 36, bind(&OnScreenKeyboard::left));
    key(*numbers, ',', 56, 82);
    key(*numbers, ' ', 82, 82);
    key(*numbers, '.', 212, 82);
    key(*numbers, '^', 238, 82);
    repeating(*numbers, "\x84", 264, 82, 36, bind(&OnScreenKeyboard::right));

    // Starts with a capital for the first character. This has to follow the building of the
    // letters, since setShift recodes keys that already exist.
    setShift(1);
    colorShiftLabels(SHIFT_COL);
}

void OnScreenKeyboard::insert(int code) {
    if (auto field = text_field.lock()) field->insert(code);
    // A one-time shift ends after any character, a space or digit included.
    if (shift == 1) setShift(0);
}

void OnScreenKeyboard::colorShiftLabels(uint32_t color) {
    for (auto& k : shift_button) Text::_setColor(k->label(), color);
}

void OnScreenKeyboard::setShiftLabels(const std::string& label) {
    for (auto& k : shift_button) k->label().setText(label);
}

// Changes the codes by 32, the distance between "a" (97) and "A" (65). The early return keeps the
// same change from being applied twice. Colour is reset here only when shift goes off; callers set
// the other looks.
void OnScreenKeyboard::setShift(int s) {
    if (s == shift) return;
    shift = s;
    int by = s == 0 ? 32 : -32;
    if (s == 0) colorShiftLabels(0xFFFFFF);
    for (int i = 0; i < 26 && i < letters->numChildren(); ++i) {
        auto* k = static_cast<ui::Key*>(letters->getChildAt(i));
        k->setCode(k->getCode() + by);
    }
}

void OnScreenKeyboard::onShift(kit::MouseEvent*) {
    Main::playSFX("click");
    if (shift == 0) {
        setShift(1);
        colorShiftLabels(SHIFT_COL);
    } else if (shift == 1) {
        // The state is assigned directly because the letters are already capitals: setShift(2)
        // would subtract 32 again and turn "A" (65) into "!" (33).
        shift = 2;
        setShiftLabels(SHIFT_LOCKED);
    } else {
        setShift(0);
        setShiftLabels(SHIFT_LABEL);
    }
}

void OnScreenKeyboard::enter(kit::MouseEvent*) {
    auto field = text_field.lock();
    // In a text area Enter leaves the keyboard open; for other fields, or when the field is gone,
    // it closes.
    if (!field || !field->isTextArea()) beginClose();
    Main::playSFX("click");
    if (field && field->onEnter) field->onEnter();
}

void OnScreenKeyboard::backspace(kit::MouseEvent*) {
    if (auto field = text_field.lock()) field->backspace();
}

void OnScreenKeyboard::left(kit::MouseEvent*) {
    if (auto field = text_field.lock()) field->moveCursor(-1);
}

void OnScreenKeyboard::right(kit::MouseEvent*) {
    if (auto field = text_field.lock()) field->moveCursor(1);
}

void OnScreenKeyboard::showLayer(const std::shared_ptr<kit::Sprite>& layer) {
    Main::playSFX("click");
    // The detached layer survives through its member pointer and keeps its key codes until it is
    // shown again.
    Main::removeAllChildren(*this);
    addChild(layer);
}

void OnScreenKeyboard::num(kit::MouseEvent*) { showLayer(numbers); }

void OnScreenKeyboard::let(kit::MouseEvent*) { showLayer(letters); }

bool OnScreenKeyboard::onClose() {
    if (auto field = text_field.lock()) field->closeKeyboard();
    return true;
}

} // namespace ui
