// The window's keys arrive as the kit's key codes the game compares against.
#include <gtest/gtest.h>

#include <SDL.h>

#include "kit/Application.h"
#include "kit/Keyboard.h"

namespace {

TEST(EventKeyCodes, SdlKeysMapToTheKitsCodes) {
    // SDLK_a is 97, the lowercase character, while the code expected is 65; the two Enter keys
    // share 13, but 0 is 48 on the main row and 96 on the keypad.
    const std::pair<int, int> table[] = {
        {SDLK_BACKSPACE, 8}, {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_ESCAPE, 27}, {SDLK_SPACE, 32},
        {SDLK_LEFT, 37},     {SDLK_UP, 38},     {SDLK_RIGHT, 39},    {SDLK_DOWN, 40},   {SDLK_DELETE, 46},
        {SDLK_a, 65},        {SDLK_d, 68},      {SDLK_s, 83},        {SDLK_w, 87},      {SDLK_z, 90},
        {SDLK_0, 48},        {SDLK_9, 57},      {SDLK_KP_0, 96},     {SDLK_KP_9, 105},  {SDLK_F1, 112},
        {SDLK_F12, 123},     {SDLK_LSHIFT, 16}, {SDLK_RCTRL, 17},    {SDLK_COMMA, 188}, {SDLK_QUOTE, 222},
        {SDLK_PRINTSCREEN, 0},
    };
    // The local kit hides the namespace only as a plain name: before :: the lookup skips
    // variables.
    for (auto [sdl, kit] : table) EXPECT_EQ(kit::keyCodeFromSdl(sdl), kit) << SDL_GetKeyName(sdl);
}

} // namespace
