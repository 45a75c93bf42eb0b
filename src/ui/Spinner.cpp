/*
 * Steps a number at a button press and repeats while the button is held. The press handlers set
 * the direction in delta and start wait, enter_frame counts and repeats, and mouse_up clears both.
 * Changes to val pass through show(), which keeps the text and onChange in step.
 */
#include "ui/Spinner.h"

#include <string>

#include "kit/Event.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace ui {

Spinner::Spinner(int minIn, int maxIn, int valIn)
    : kit::StageSprite({.frames = true, .stageReleases = true}), min(minIn), max(maxIn), val(valIn) {
    text = std::make_shared<Text>(0xFFFFFF, 20, 60, 2, std::to_string(val));
    text->y = 16;
    addChild(text);
    // The buttons get no action of their own; the press listeners do the stepping.
    upKey = std::make_shared<Button>(std::string(1, '\x7F'), nullptr);
    upKey->x = 72;
    upKey->y = 4;
    upKey->addEventListener(kit::MouseEvent::MOUSE_DOWN, this, &Spinner::up);
    addChild(upKey);
    downKey = std::make_shared<Button>(std::string(1, '\x80'), nullptr);
    downKey->x = 72;
    downKey->y = 30;
    downKey->addEventListener(kit::MouseEvent::MOUSE_DOWN, this, &Spinner::down);
    addChild(downKey);
}

void Spinner::show() {
    text->setText(std::to_string(val));
    if (onChange) onChange(*this);
}

void Spinner::setValue(int v) {
    val = v;
    show();
}

void Spinner::valUp() {
    // Not a test for equality, as setValue and _setMax can leave val above max.
    if (val >= max) return;
    ++val;
    show();
}

void Spinner::valDown() {
    if (val <= min) return;
    --val;
    show();
}

void Spinner::up(kit::MouseEvent&) {
    Main::playSFX("click");
    delta = 1;
    // While a hold is on, a press on either button changes the direction without an extra step or
    // a new delay.
    if (wait == 0) {
        valUp();
        wait = 1;
    }
}

void Spinner::down(kit::MouseEvent&) {
    Main::playSFX("click");
    delta = -1;
    if (wait == 0) {
        valDown();
        wait = 1;
    }
}

void Spinner::enter_frame(kit::Event&) {
    if (wait == REPEAT) {
        if (delta > 0)
            valUp();
        else if (delta < 0)
            valDown();
    } else if (wait != 0) {
        ++wait;
    }
}

void Spinner::mouse_up(kit::MouseEvent&) {
    delta = 0;
    wait = 0;
}

} // namespace ui
