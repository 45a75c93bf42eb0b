#pragma once
// The split of a deity's mana between its own pool (which pays for spells) and its
// followers' pool, shown on one bar with a thumb at the boundary. Dragging the thumb
// moves capacity together with the mana in it from one pool to the other in whole
// units; the sums of capacity and of mana never change, and a pool only gives up
// capacity it has filled. The label shows total mana over total capacity.
#include <memory>
#include <string>

#include "ui/Slider.h"

namespace ui {
class Text;
class Window;
}
class Deity;

class ManaSlider : public ui::Slider {
public:
    static constexpr int DEFAULT_WIDTH = 306;
    ManaSlider(std::shared_ptr<Deity> deity, int width = DEFAULT_WIDTH, ui::Window* owner = nullptr);

    std::shared_ptr<Deity> deity;
    int deity_mp = -1;
    int follower_mp = -1;
    std::shared_ptr<ui::Text> text;

    void update();
    void drag(kit::MouseEvent& e) override;
    void end_drag(kit::MouseEvent& e) override;
    // The boundary's x in the bar (the follower pool lies left of it).
    double boundary() const;
};
