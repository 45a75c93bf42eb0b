#pragma once
// A key pressed (repeated while held) or released; sent to the stage.
// keyCode is one of the kit's codes (kit/Keyboard.h); charCode is the typed
// character (32..126, or 8, 13, 27, 127 for the editing keys), 0 for none.
#include "kit/Event.h"

namespace kit {

class KeyboardEvent : public Event {
public:
    static constexpr std::string_view KEY_DOWN = "keyDown";
    static constexpr std::string_view KEY_UP = "keyUp";

    KeyboardEvent(std::string_view type, int keyCode, int charCode = 0, bool repeat = false)
        : Event(type, true), keyCode(keyCode), charCode(charCode), repeat(repeat) {}

    int keyCode;
    int charCode;
    bool repeat;
    bool shiftKey = false, ctrlKey = false, altKey = false;
};

} // namespace kit
