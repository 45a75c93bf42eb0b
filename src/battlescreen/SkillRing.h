#pragma once
// The ring of a follower's skills that opens around one of the player's living
// followers while the button is held on it: a translucent disc with one icon per
// skill. Released over an icon it makes that skill the follower's only enabled one.
// It fades in, follows its follower's sprite, and after fadeOut fades and takes itself
// off the screen. It observes the sprite it belongs to, which may go first (a follower
// walking off while its ring fades): the ring then stays where it is.
#include <memory>

#include "kit/Sprite.h"

namespace kit {
class Event;
class MouseEvent;
}
class FollowerRenderer;

namespace _FollowerRenderer {

class SkillRing : public kit::Sprite {
public:
    static constexpr double RADIUS = 32;
    static constexpr int FADE = 4;
    explicit SkillRing(const std::shared_ptr<FollowerRenderer>& renderer);
    int ct = -1;
    std::weak_ptr<FollowerRenderer> renderer;
    void drag(kit::MouseEvent& e);
    void finish();
    void fadeOut();
    void enter_frame(kit::Event& e);
    void enter_frame2(kit::Event& e);
    void enter_frame3(kit::Event& e);

private:
    void follow();
};

} // namespace _FollowerRenderer
