#pragma once
// A tutorial hint: lines of pale-yellow text on translucent black bands, placed next to
// what it explains and bouncing two pixels towards and away from it. Once on the stage
// it waits out its delay (a negative ct), fades in, holds for its frames (or, with
// frames 0, until the player presses the mouse or a direction key, offering a
// "(Tap to Continue)" label after a while), fades out, calls onEnd, and takes itself
// and its label away. It freezes while the game is paused and off the stage, and waits
// unseen while a window is open over the game; hide() ends it at once without the
// callback. Clicks pass through it. The bubble never reads or changes the tutorial
// step: its callers do.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/Sprite.h"

namespace kit {
class Event;
}
namespace ui {
class Text;
}

namespace help {

class BounceHelp : public kit::Sprite {
public:
    static constexpr uint32_t COLOR = 0xFFE981;
    // The bands behind the lines: dark enough that the pale text reads over snow and sand
    // as well as over grass. Labels and arrows that callers set beside a bubble use it too.
    static constexpr double BAND_ALPHA = 0.9;
    static constexpr int FADE_FRAMES = 16;
    static constexpr int LABEL_FRAME = 64;  // when a tap-waiting bubble offers its label
    static constexpr const char* TAP_TEXT = "(Tap to Continue)";
    // The tutorial's hint texts, by number.
    static const std::vector<std::string> help_text;

    // Where the thing explained lies; the bubble bounces away from it and back.
    enum class Direction { Still = -1, TargetAbove = 0, TargetBelow = 1, TargetLeft = 4, TargetRight = 5 };

    struct Options {
        std::function<void()> onEnd{};  // once it has faded out
        int ct = -FADE_FRAMES;          // frames before it shows, negated; must be negative
        int frames = 72;                // last frame of holding; 0 waits for a tap
        std::function<void()> onStart{};  // once it becomes visible
        std::optional<double> tapLabelY{};  // where the tap label stands; under the bubble by default
        // Whether a tap-waiting bubble offers its label: not when the game goes on by
        // something else the bubble asks for (a tap still takes it away).
        bool tapLabel = true;
    };

    // (x, y) is the resting position of the top-left corner. No text leaves the first
    // line empty and without a band (for setLongText). The caller adds the bubble.
    BounceHelp(const std::optional<std::string>& text, Direction direction, double x, double y, Options options);
    BounceHelp(const std::optional<std::string>& text, Direction direction, double x, double y)
        : BounceHelp(text, direction, x, y, Options{}) {}

    // The font's arrow glyph pointing towards a target in that direction.
    static std::string getArrow(Direction direction);
    // The x that centres a one-line text on the screen.
    static int centredX(const std::string& text);

    // Replaces the first line's text; its band stays as drawn for the first text.
    void setText(const std::string& text);
    // A line at the offset in pixels (0: the first line) with its band.
    void appendText(const std::string& text, int offset);
    // Breaks the text into lines of at most width characters at spaces, 12 pixels apart,
    // and raises the bubble by half the height the extra lines take. A word longer than
    // the width is cut at the width.
    void setLongText(const std::string& text, int width);
    // Takes the bubble and its label off the screen without calling onEnd.
    void hide();

    int dx = 0, dy = 0;
    int ct;
    int frames;
    std::function<void()> onEnd;
    std::function<void()> onStart;
    std::optional<double> tapLabelY;
    bool tapLabel;
    // The tap label, made once a tap-waiting bubble has shown for a while; it lies on
    // the bubble's parent, above the bubble.
    std::shared_ptr<ui::Text> sprite;

    void init(kit::Event& e);
    void destroy(kit::Event& e);
    void enter_frame(kit::Event& e);

private:
    void band(int length, int offset);
    void showUnlessCovered();
    ui::Text& firstLine();
    bool fadeOutStep();
    void holdStep();
    void makeLabel();
    void bounce();
    void end();
};

} // namespace help
