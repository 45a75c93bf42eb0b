#pragma once
// The whole map of the current area, as the mini-map draws it, in a window scrolled
// sideways by dragging, with a colour legend underneath. It opens centred on the party
// (clamped so neither end of the picture leaves a gap) and changes nothing in the game.
// The window shares the picture with the mini-map that made it.
#include <memory>

#include "ui/HorizScrollList.h"

namespace kit {
class BitmapData;
}

namespace ui {

class MapViewer : public HorizScrollList {
public:
    static constexpr int VIEW_WIDTH = 314;
    static constexpr int LEGEND_HEIGHT = 20;
    static constexpr const char* LEGEND = " Enemy, Item, Fountain, Event";

    // The picture, and the x on it to centre on.
    MapViewer(std::shared_ptr<kit::BitmapData> picture, int centreX);

    std::shared_ptr<kit::BitmapData> picture;

    // Where the scrolled content starts for a picture of that width centred on q.
    static double initialScroll(int pictureWidth, int q);
};

} // namespace ui
