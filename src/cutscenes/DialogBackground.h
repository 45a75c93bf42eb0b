#pragma once
// A small framed picture of a place shown beside a scene's dialogue box: half-size view
// of a screen (picture n >= 0, the band 32 pixels below its top) or of a battle
// background (picture -n) in a gilded frame. On the stage it slides in from the right
// edge to rest at (145, 6), above a centred box and right of its speaker's portrait and
// name plate (further left they would hide it); once its box begins to close it fades
// over 10 frames and takes itself off its parent. Battle background 1 carries moving
// lights clipped to the picture. It keeps its counters off the stage and resumes where it was.
#include <memory>

#include "kit/Sprite.h"

namespace kit {
class Event;
}
namespace ui {
class Window;
}

namespace cutscenes {

class DialogBackground : public kit::Sprite {
public:
    static constexpr double START_X = 320, REST_X = 145, REST_Y = 6, SLIDE_STEP = 15;
    static constexpr int SLIDE_FRAMES = 20, FADE_FRAMES = 10;
    static constexpr int LIT_BACKGROUND = -1;

    // The box is observed, not owned; a box already gone counts as closing.
    DialogBackground(int picture, const std::shared_ptr<ui::Window>& dialog);

    std::weak_ptr<ui::Window> dialog;
    int ct = 0;
    int ct2 = FADE_FRAMES;

    void init(kit::Event& e);
    void destroy(kit::Event& e);
    void enter_frame(kit::Event& e);

private:
    void drawPicture(int picture);
    void addLights();
};

} // namespace cutscenes
