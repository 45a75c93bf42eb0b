#pragma once
// A one-shot light flash over the battle view: it fades in over 5 counted frames to its
// peak, out over 4, stays clear for 3 and on the 13th takes itself off its parent and
// drops its frame listener. Frames while a window is open are not counted. It runs while
// on the stage; its container owns it until it removes itself.
#include <cstdint>

#include "kit/StageSprite.h"

namespace kit {
class Event;
}

class LightAnim : public kit::StageSprite {
public:
    static constexpr int DEFAULT_IMAGE = 13;
    static constexpr int64_t NO_COLOR = -1;
    static constexpr int PEAK_FRAME = 5, CLEAR_FRAME = 10, END_FRAME = 13;

    struct Options {
        int image = DEFAULT_IMAGE;  // picture of the battle sheet
        int64_t color = NO_COLOR;   // 0xRRGGBB tint, or NO_COLOR
        double max_a = 0.75;        // peak alpha
        bool noBlue = false;        // drop the blue channel and shift 100 pixels inwards; color is then unused
    };

    // Unmirrored flashes show the picture as drawn; mirrored ones about x = 160.
    LightAnim(bool unmirrored, Options options);
    explicit LightAnim(bool unmirrored) : LightAnim(unmirrored, Options{}) {}

    double ct = 0;
    double max_a;

    void enter_frame(kit::Event& e) override;
};
