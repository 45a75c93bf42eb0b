#pragma once
// A window whose content, in one inner sprite, is dragged up and down and glides on
// after the release, slowing frame by frame. Subclasses fill `inner` with their rows
// and ask isMoving() before acting on a release, so a drag never selects a row.
#include <limits>
#include <memory>

#include "ui/Window.h"

namespace kit {
class Stage;
}

namespace ui {

class Text;

class ScrollList : public Window {
public:
    static constexpr int MAX_HEIGHT = 184;
    static constexpr double DECAY = 0.75;

    ScrollList(int w, int h, bool closeButton = false, bool frame = true, bool modal = true,
               int maxHeight = MAX_HEIGHT);

    virtual void resize(int h, bool redraw = true);
    virtual int getBottom() const { return std::min(max_height, _height); }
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

    // The hint's 18 bytes: two arrow glyphs around " Drag To Scroll ".
    static std::string hintText();

protected:
    void destroy(kit::Event& e) override;

    std::shared_ptr<kit::Sprite> inner;
    std::shared_ptr<Text> dragToScroll;
    int max_height;
    double lastY = std::numeric_limits<double>::infinity();
    double moved = 0;
    double velocity = 0;

private:
    void stopTracking();
    kit::Stage* tracked = nullptr;  // the stage holding the drag listeners
    void moveListener(kit::MouseEvent& e) { mouse_move(e); }
    void upListener(kit::MouseEvent& e) { _mouse_up(e); }
};

} // namespace ui
