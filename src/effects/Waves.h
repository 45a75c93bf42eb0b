#pragma once
// A strip of moving water: a row of 32 x 32 water cells from one animated autotile of
// the core sheet, drawn once in each of its three animation frames, of which one shows
// at a time. The frame follows the game's counter Main::ct (0, 1, 2, 1, each 12 frames)
// exactly as the area map's water does, so all water moves in step. It switches while
// on the stage; its container owns it.
#include <array>
#include <memory>
#include <vector>

#include "kit/Sprite.h"

namespace kit {
class Event;
}

class Waves : public kit::Sprite {
public:
    static constexpr int FRAMES = 3;
    static constexpr int CYCLE = 48;
    // Animated autotiles: bog water, lava, the sea.
    static constexpr int BOG = 1, VOLCANO = 3, SEA = 4;
    using FrameLists = std::array<std::vector<double>, FRAMES>;

    explicit Waves(int columns = 10, int water = SEA);

    // The three frame sprites in animation order; frame 0 shows at first.
    std::array<std::shared_ptr<kit::Sprite>, FRAMES> anim;

    // The block of 24 pieces, counted from the autotile section of the core sheet, where
    // the animated autotiles start: one block for each still autotile before them. The
    // tile table sets it (world::Tile::AUTOTILE_ANIM_ST - AUTOTILE_ST) as it is read and
    // as it is forgotten; before any table is read it is 0, as with none.
    static int firstAnimatedBlock;

    // The first piece of animated autotile k in animation frame 0.
    static int firstPiece(int water);
    // Appends the four quarters of the water cell at cell (x, y) to the three lists.
    static void pushTile(int water, double x, double y, FrameLists& lists);
    // Appends (x, y, piece of frame f) to list f for each frame.
    static void pushData(double x, double y, int piece, FrameLists& lists);

    // The frame shown now (0, 1 or 2).
    int shownFrame() const;

    void init(kit::Event& e);
    void destroy(kit::Event& e);
    void enter_frame(kit::Event& e);
};
