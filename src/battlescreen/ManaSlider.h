#pragma once
// The split of a deity's mana between its own pool (which pays for spells) and its
// followers' pool, shown on one bar with a thumb at the boundary. Dragging the thumb
// moves capacity together with the mana in it from one pool to the other in whole
// units; the sums of capacity and of mana never change, and a pool only gives up
// capacity it has filled. The label shows total mana over total capacity.
// A spell the deity's own pool cannot pay, though the followers' could, makes it blink.
#include <memory>
#include <string>

#include "draw/Shade.h"
#include "ui/Slider.h"

namespace ui {
class Text;
class Window;
}
class Deity;

class ManaSlider : public ui::Slider, public Shade {
public:
    static constexpr int DEFAULT_WIDTH = 306;
    // A blink: three dark phases of half a period, the first at once, as the hotbar
    // blinks when the tutorial shows it.
    static constexpr int BLINK_PERIOD = 24;
    static constexpr int BLINK_FRAMES = 5 * BLINK_PERIOD / 2;
    static constexpr double BLINK_DIM = 0.5;
    ManaSlider(std::shared_ptr<Deity> deity, int width = DEFAULT_WIDTH, ui::Window* owner = nullptr);

    std::shared_ptr<Deity> deity;
    int deity_mp = -1;
    int follower_mp = -1;
    std::shared_ptr<ui::Text> text;

    // Redraws what changed and counts the blink on; owners call it every frame.
    void update();
    // Shows where the slider is: it blinks for the next BLINK_FRAMES updates.
    void blink();
    void drag(kit::MouseEvent& e) override;
    void end_drag(kit::MouseEvent& e) override;
    // The boundary's x in the bar (the follower pool lies left of it).
    double boundary() const;

private:
    void countBlink();
    int blinkCt = 0;
};
