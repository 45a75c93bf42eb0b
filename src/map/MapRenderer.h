#pragma once
// The world map view: the map picture with a marker for every visible point, scrolled
// by dragging with inertia, with the current objective in a line at the bottom of the
// screen and the first two tutorial hints. Every return to the map builds a new view;
// only the scroll position outlives it (mapX, mapY, also kept in the saved game).
//
// While a window is open a press starts no drag, but a running drag or glide goes on;
// the objective line fades out while anything but the menu button lies above the view.
// The objective line belongs to the view container (Main::inner), above the view; the
// view puts it there and takes it away when it leaves the stage.
#include <memory>
#include <optional>

#include "kit/Geometry.h"
#include "kit/StageSprite.h"
#include "shell/ScreenView.h"

namespace kit {
class BitmapData;
class MouseEvent;
}

namespace map {

class MapRenderer : public kit::StageSprite, public ScreenView {
public:
    static constexpr const char* PICTURE = "data/map.png";
    static constexpr const char* MUSIC = "Map";
    static constexpr double NO_POSITION = -1;
    static constexpr double DRAG_FACTOR = 0.5, DECAY = 0.75;
    static constexpr double FADE_STEP = 0.0625;
    static constexpr int OBJECTIVE_COLUMNS = 27;
    static constexpr int OBJECTIVE_X = 4, OBJECTIVE_Y = 192, OBJECTIVE_LINE = 12;
    static constexpr int START_HELP_DELAY = -48, HELP_DELAY = -16;

    // The picture, loaded once a run.
    static std::shared_ptr<kit::BitmapData> map;
    static double mapX, mapY;

    MapRenderer();
    Kind screenKind() const override { return Kind::Map; }

    std::shared_ptr<kit::Sprite> objective;
    std::optional<kit::Point> last;  // pointer at the last event of a running drag
    double moved = 0;
    double velocityX = 0, velocityY = 0;

    bool isMoving() const;
    void updateObjective();
    void startHelp(int ct = HELP_DELAY);
    static void nextHelp();

    void init(kit::Event& e) override;
    void destroy(kit::Event& e) override;
    void mouse_down(kit::MouseEvent& e) override;
    void mouse_up(kit::MouseEvent& e) override;
    void mouse_move(kit::MouseEvent& e);
    void enter_frame(kit::Event& e) override;

    // Splits an objective into the lines the map shows (one, or two of at most 27 characters).
    static std::vector<std::string> objectiveLines(const std::string& text);

private:
    // One axis of the glide: moves by the whole part of the velocity, clamped to the picture.
    void glide(double& velocity, double& position, double screen, double picture, double& remembered);
    void fadeObjective();
    kit::Point parentPoint(const kit::MouseEvent& e) const;
    void stopTracking();
    kit::Stage* tracked = nullptr;  // the stage holding the move listener; cleared in destroy
};

} // namespace map
