#pragma once
// A short caption whose characters pop up one a frame, each rising while it fades in;
// the line then holds, fades out as a whole, takes itself off its parent and calls back.
// It runs on the stage's frame event and keeps itself alive through that listener, so it
// reaches its end (and calls onEnd once) even when its parent dropped it early. It
// freezes while a window is open (a lone pause token does not count). The caller adds
// it where it wants it; every byte of the text is one cell, no text codes are read.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kit/Sprite.h"

namespace kit {
class Event;
}

namespace ui {

class BounceWriter : public kit::Sprite {
public:
    struct Options {
        uint32_t color = 0xFFFFFF;
        int size = 10;          // on-screen height of a cell in pixels
        std::string text{};
        double x = 0, y = 0;
        int extra = 0;          // frames held beyond the text's length
        int delay = 0;          // frames before it shows
        std::function<void()> onEnd = nullptr;
        bool band = false;      // a dark band behind the risen line, for a light background
        double bandAlpha = BAND_ALPHA;  // how dark: the default lets what lies under it show
    };
    // Frames the line holds after its last cell started, and takes to fade out.
    static constexpr int HOLD = 6;
    static constexpr int FADE = 6;
    static constexpr double RISE = 6;
    static constexpr double BAND_ALPHA = 0.5;
    static constexpr double SOLID_BAND_ALPHA = 0.9;  // as dark as the tutorial hints' bands

    // Builds the caption and starts it on the stage of the game controller (or, when
    // there is none, on its own frame event once it is on a stage).
    static std::shared_ptr<BounceWriter> create(Options options);
    explicit BounceWriter(const Options& options);

    void enter_frame(kit::Event& e);
    int frame() const { return ct; }
    int endFrame() const { return _end; }
    const std::string& caption() const { return text; }

private:
    void finish();
    void growBand(int cells);
    std::string text;
    double bandAlpha = 0;  // 0: no band
    int bandCells = 0;     // the cells the band covers now
    int ct = 0;
    int _end = 0;
    std::function<void()> onEnd;
    kit::EventDispatcher* listenedOn = nullptr;
};

} // namespace ui
