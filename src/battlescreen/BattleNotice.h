#pragma once
// A line of the battle screen that tells the player why a spell or an item was not used
// (or how to use it): it stands at once in the strip between the bottom row's level
// labels and the panel, holds long enough to be read, fades out and takes itself off
// its parent. It freezes while a window is open. The battle screen keeps at most one
// (BattleRenderer::notify); a drag that begins takes it away, since the drag's own line
// stands there.
#include <string>
#include <utility>
#include <vector>

#include "kit/Sprite.h"

namespace kit {
class Event;
}

class BattleNotice : public kit::Sprite {
public:
    // The strip above the panel, one full-size line high.
    static constexpr double TOP = 150;
    static constexpr double HEIGHT = 10;

    explicit BattleNotice(std::string text);

    const std::string& text() const { return words; }
    // The lines shown and their size: the text whole at full size when it fits the
    // screen's width, else at half size, on two lines when one is not enough.
    static std::pair<std::vector<std::string>, int> layout(const std::string& text);

private:
    void enter_frame(kit::Event& e);
    std::string words;
    int ct = 0;
    int hold = 0;
};
