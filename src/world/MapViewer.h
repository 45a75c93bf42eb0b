#pragma once
// The whole map of the current area, as the mini-map draws it, in a window scrolled
// sideways by dragging, with a colour legend underneath. It opens centred on the party
// (clamped so neither end of the picture leaves a gap) and changes nothing in the game.
// Where the area's quest leads somewhere, that place wears the world map's quest mark with
// its name beside it, explored or not; while it is scrolled out of the window, its name
// stands at the window's edge on its side, with an arrow pointing at it. The window
// shares the picture with the mini-map that made it.
#include <memory>
#include <optional>
#include <string>

#include "ui/HorizScrollList.h"

namespace kit {
class BitmapData;
}

namespace ui {

class Text;

class MapViewer : public HorizScrollList {
public:
    static constexpr int VIEW_WIDTH = 314;
    static constexpr int LEGEND_HEIGHT = 20;
    static constexpr const char* LEGEND = " Enemy, Item, Fountain, Event";
    static constexpr int GOAL_PICTURE = 33;  // the core-sheet mark of a quest on the world map
    static constexpr char LEFT_ARROW = '\x83', RIGHT_ARROW = '\x84';

    // A place marked on the picture: its pixel there and its name.
    struct GoalMark {
        int x, y;
        std::string name;
    };

    // The picture, the x on it to centre on, and the place to mark, if any.
    MapViewer(std::shared_ptr<kit::BitmapData> picture, int centreX, std::optional<GoalMark> goal = std::nullopt);

    std::shared_ptr<kit::BitmapData> picture;
    // The goal's name at the window's edge while the goal is scrolled out; null without a goal.
    std::shared_ptr<Text> goalPointer;

    // Where the scrolled content starts for a picture of that width centred on q.
    static double initialScroll(int pictureWidth, int q);

protected:
    void slide(double d) override;

private:
    std::optional<GoalMark> goal_;
    void markGoal(const GoalMark& goal, int contentWidth);
    // Shows the pointer at the edge the goal lies beyond, or hides it while the goal shows.
    void pointAtGoal();
};

} // namespace ui
