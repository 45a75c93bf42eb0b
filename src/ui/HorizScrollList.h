#pragma once
// The sideways scrolling list: content wider than the screen, in one inner sprite,
// dragged left and right and gliding on after the release. Subclasses ask isMoving()
// before acting on a release, so a drag never acts as a click.
#include <limits>
#include <memory>

#include "ui/Window.h"

namespace kit {
class Stage;
}

namespace ui {

class Text;

class HorizScrollList : public Window {
public:
    static constexpr int MAX_WIDTH = 280;
    static constexpr double DECAY = 0.75;

    HorizScrollList(int w, int h, bool closeButton = false, bool frame = true, bool modal = true,
               int maxWidth = MAX_WIDTH);

    virtual void resize(int w, bool redraw = true);
    virtual void mouse_move(kit::MouseEvent& e);
    virtual bool isMoving() const;
    virtual void _mouse_up(kit::MouseEvent& e);

    void mouse_down(kit::MouseEvent& e) override;
    void mouse_up(kit::MouseEvent& e) override;
    bool handle_frame() override;

    kit::Sprite& content() const { return *inner; }
    Text& hint() const { return *dragToScroll; }
    double getVelocity() const { return velocity; }
    double getMoved() const { return moved; }


protected:
    void destroy(kit::Event& e) override;

    std::shared_ptr<kit::Sprite> inner;
    std::shared_ptr<Text> dragToScroll;
    int max_width;
    double lastX = std::numeric_limits<double>::infinity();
    double moved = 0;
    double velocity = 0;

private:
    void stopTracking();
    kit::Stage* tracked = nullptr;  // the stage holding the drag listeners
    void moveListener(kit::MouseEvent& e) { mouse_move(e); }
    void upListener(kit::MouseEvent& e) { _mouse_up(e); }
};

} // namespace ui
