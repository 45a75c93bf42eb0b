#pragma once
// A picture that fades in and out where a follower sprite stood when it was made
// (or at its parent's origin without one), then tints that follower. Unlike the
// flying projectiles it waits only while the game is paused outright (Main::isPaused2),
// so it runs on under the bare pause that scenes and quests hold.
#include "skill/anim/Projectile.h"

namespace skill {

class ProjectileFade : public Projectile {
public:
    static constexpr int PEAK = 5;
    ProjectileFade(int index, FollowerRenderer* target);
    std::weak_ptr<FollowerRenderer> target;
    void enter_frame(kit::Event& e) override;

protected:
    bool held() const override;

private:
    bool aimed_;
};

} // namespace skill
