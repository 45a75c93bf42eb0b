#pragma once
// A follower drawn as a still figure: the picture of the kind it was made as (mirrored or
// not), its hit-point and mana or conversion bars and its level label on a plate (red for a
// follower above its deity's level, which will not fight), into any graphics;
// and the hit test of such a figure. The battle screen's figures are these
// (FollowerRenderer derives from it, so the names read FollowerRenderer::… there); so are
// the windows that list followers and the save slots' previews, which know nothing of the
// battle screen. All static: it holds nothing.
#include <string>
#include <vector>

namespace kit {
class DisplayObject;
class Graphics;
}
class Follower;

class FollowerFigure {
public:
    // The tint of a figure that nothing has hit.
    static constexpr int NO_TINT = 0xFFFFFF;
    // Half the side of a figure's picture square, centred on the figure's origin.
    static constexpr double HALF = 16;
    static constexpr int LEVEL_CHARS = 3;

    // A follower's still figure with its bars and level label, for menus.
    static void drawFollower(kit::Graphics& g, const Follower& f, int x, int y, bool mirrored = false);
    static void _drawCore(kit::Graphics& g, const std::vector<double>& list, bool mirrored);
    // Whether the stage point lies on the 32 x 32 square around the sprite's origin.
    static bool containsPoint(const kit::DisplayObject& sprite, double x, double y);
    // "L" and two digits of level + 1.
    static std::string levelLabel(int level);
    // The level label's size on the battlefield and in the menus: half size on a screen
    // drawn at twice its size or more, where it still reads, so that neighbours' labels
    // stand apart.
    static int levelSize();
    // The bars, width pixels wide with their top-left corner at (x, y): the hit points in
    // two rows, then in two more rows the mana (blue) or the conversion (white).
    static void drawHitPoints(kit::Graphics& g, double x, double y, int width, double fraction);
    static void drawLowerBar(kit::Graphics& g, double x, double y, int width, double fraction, bool conversion);
    // How much of the lower bar is lit: a conversion begun lights a pixel at least.
    static int lowerBarWidth(double fraction, int width, bool conversion);
    // A filled width of the bar, in whole pixels.
    static int barWidth(double fraction, int width);
};
