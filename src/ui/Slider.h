#pragma once
// A horizontal bar with a draggable thumb on a gilded border. The base handles the
// press, the drag and the release and decides when the slider may react; subclasses
// map the thumb's position to a value in drag().
#include <memory>

#include "kit/StageSprite.h"

namespace kit {
class BitmapData;
class MouseEvent;
} // namespace kit

namespace ui {

class Window;

class Slider : public kit::StageSprite {
public:
    static constexpr const char* THUMB_IMAGE = "data/thumb.png";
    static constexpr double NO_DRAG = -100;
    static std::shared_ptr<kit::BitmapData> THUMB;

    explicit Slider(int width = 306, Window* pause = nullptr);

    virtual bool isPaused() const;
    virtual void begin_drag(kit::MouseEvent& e);
    virtual void move_slider(kit::MouseEvent& e);
    // Called at every pointer movement of a drag; the base does nothing.
    virtual void drag(kit::MouseEvent& e) {}
    virtual void end_drag(kit::MouseEvent& e);
    void drag_move(kit::MouseEvent& e) override { drag(e); }
    void drag_end(kit::MouseEvent& e) override { end_drag(e); }

    bool dragging() const { return offX != NO_DRAG; }
    double grabOffset() const { return offX; }
    kit::Sprite& thumbSprite() const { return *thumb; }

protected:
    int WIDTH;
    Window* pause;
    std::shared_ptr<kit::Sprite> thumb;
    std::shared_ptr<kit::Sprite> bar;
    double offX = NO_DRAG;
};

} // namespace ui
