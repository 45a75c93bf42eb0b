// The shared input state: the eight direction keys folded into four directions once a
// frame, and whether anything is being pressed.
#include "kit/KeyboardEvent.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "shell/Main.h"

std::array<bool, 4> Main::key_dir{};
std::array<int, 8> Main::_key_dir{};
bool Main::mouse_pressed = false;
bool Main::mouse_tapped = false;

namespace {

// The raw entry a key drives, or -1: arrows 37..40 are 0..3; A, W, D, S are 4..7.
int rawEntry(int keyCode) {
    if (keyCode >= 37 && keyCode <= 40) return keyCode - 37;
    switch (keyCode) {
    case 65: return 4;  // A
    case 87: return 5;  // W
    case 68: return 6;  // D
    case 83: return 7;  // S
    default: return -1;
    }
}

} // namespace

void Main::directionKeyDown(int keyCode) {
    int i = rawEntry(keyCode);
    if (i >= 0 && _key_dir[i] == 0) _key_dir[i] = 1;
}

void Main::directionKeyUp(int keyCode) {
    int i = rawEntry(keyCode);
    if (i >= 0 && _key_dir[i] == 1) _key_dir[i] = 2;
}

void Main::updateKeyDir() {
    for (int d = 0; d < 4; ++d) key_dir[d] = _key_dir[d] > 0 || _key_dir[d + 4] > 0;
    for (int& k : _key_dir)
        if (k == 2) k = 0;
    mouse_tapped = false;
}

bool Main::_getKeyDir(int d) {
    auto raw = [](int i) { return i >= 0 && i < 8 && _key_dir[i] > 0; };
    return raw(d) || raw(d + 4);
}

bool Main::inputPressed() { return mouse_tapped || inputHeld(); }

bool Main::inputHeld() { return mouse_pressed || key_dir[0] || key_dir[1] || key_dir[2] || key_dir[3]; }

void Main::releaseAllInput() {
    mouse_pressed = false;
    mouse_tapped = false;
    _key_dir = {};
    key_dir = {};
}
