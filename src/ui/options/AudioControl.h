#pragma once
// A five-bar volume control. A press over it, and every move until the release, sets
// the level from the pointer's x (0 to 5 bars); each change of level calls updateVol
// with level / 5, which puts it in force and answers the volume in force, and the bars
// show that. An unchanged level calls nothing. The release calls keepVol once with the
// volume in force when the press changed it (so a drag is stored once, not at every move;
// also when the control leaves the stage mid-drag), and plays "click". It listens for
// presses only while on the stage, and for moves and the release only between a press
// and its release.
#include <functional>
#include <memory>
#include <vector>

#include "kit/StageSprite.h"

namespace ui {

class AudioControl : public kit::StageSprite {
public:
    static constexpr int LEVELS = 5;
    using Update = std::function<double(double)>;
    using Keep = std::function<void(double)>;

    AudioControl(double volume, Update updateVol, Keep keepVol = {});

    void mouse_down(kit::MouseEvent& e) override;
    void drag_move(kit::MouseEvent& e) override;
    void drag_end(kit::MouseEvent& e) override;
    void destroy(kit::Event& e) override;

    // The level a pointer at x (in the control's coordinates) chooses, and the level
    // that shows a volume.
    static int levelAt(double x);
    static int levelOf(double volume);
    int level() const { return vol; }

    std::vector<std::shared_ptr<kit::Sprite>> bars;

private:
    void showLevel();
    // Hands keepVol the volume in force when the drag changed it.
    void keepLevel();

    int vol;
    Update updateVol;
    Keep keepVol;
    bool moved = false;  // the press going on changed the level
};

} // namespace ui
