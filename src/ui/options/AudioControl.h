#pragma once
// A five-bar volume control. A press over it, and every move until the release, sets
// the level from the pointer's x (0 to 5 bars); each change of level calls updateVol
// with level / 5, which answers the volume really kept (the one before, when the new one
// could not be kept), and the bars show that. An unchanged level calls nothing. The release plays "click". It
// listens for presses only while on the stage, and for moves and the release only
// between a press and its release.
#include <functional>
#include <memory>
#include <vector>

#include "kit/StageSprite.h"

namespace ui {

class AudioControl : public kit::StageSprite {
public:
    static constexpr int LEVELS = 5;
    using Update = std::function<double(double)>;

    AudioControl(double volume, Update updateVol);

    void mouse_down(kit::MouseEvent& e) override;
    void drag_move(kit::MouseEvent& e) override;
    void drag_end(kit::MouseEvent& e) override;

    // The level a pointer at x (in the control's coordinates) chooses, and the level
    // that shows a volume.
    static int levelAt(double x);
    static int levelOf(double volume);
    int level() const { return vol; }

    std::vector<std::shared_ptr<kit::Sprite>> bars;

private:
    void showLevel();

    int vol;
    Update updateVol;
};

} // namespace ui
