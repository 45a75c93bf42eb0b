#pragma once
// Stand-in for the tutorial bubble (help::BounceHelp) until the visual effects are built:
// lines of text on black bands, tinted pale yellow. It waits while the game is paused,
// shows itself when its counter reaches 0, stays for its frames (or, with frames 0,
// until the player taps), then calls onEnd and takes itself off the screen. It neither
// bounces nor fades.
#include <functional>
#include <string>
#include <vector>

#include "kit/Sprite.h"

class PlaceholderBounceHelp : public kit::Sprite {
public:
    static constexpr uint32_t COLOR = 0xFFE981;
    // The tutorial texts, by step.
    static const std::vector<std::string> help_text;

    // text may be null (for setLongText); direction is kept but not animated; ct is the
    // counter's start (frames before it shows, negative); frames how long it stays.
    PlaceholderBounceHelp(const std::string* text, int direction, int x, int y, std::function<void()> onEnd,
                          int ct = -16, int frames = 72, std::function<void()> onStart = {});

    // Lays the text out in lines of at most width characters, 12 pixels apart, and
    // raises the bubble by half the height the extra lines take.
    void setLongText(const std::string& text, int width);
    void appendText(const std::string& text, int offset);

    int direction;
    int ct;
    int frames;
    std::function<void()> onEnd;
    std::function<void()> onStart;

private:
    void init(kit::Event& e);
    void destroy(kit::Event& e);
    void enter_frame(kit::Event& e);
    void band(int length, int offset);
    void end();
};
