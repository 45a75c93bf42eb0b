#pragma once
// The shared life of a projectile: one picture of the core sheet, drawn once, carried
// onto a follower sprite in battle over counted frames; the follower it reaches is
// tinted in the projectile's hit colour for three frames, then the projectile takes
// itself off its parent and stops listening. Its container owns it; it only observes
// its targets (a target that is gone ends the flight at once, tinting nothing). It
// counts frames only while it is on the stage, and not while the game is paused.
#include <memory>

#include "kit/StageSprite.h"

class FollowerRenderer;

namespace skill {

class Projectile : public kit::StageSprite {
public:
    // Frames of a flight; the target is tinted from this frame until IMPACT_END.
    static constexpr int SPEED = 10;
    static constexpr int IMPACT_END = SPEED + 3;

    double ct = 0;
    int col;
    bool done() const { return done_; }

protected:
    // Draws cell `picture` of the core sheet centred on the sprite; the hit colour is that of `index`.
    Projectile(int index, int picture);
    // Counts a frame unless the game holds projectiles still; false when paused or done.
    bool tick();
    // Whether this kind of projectile waits this frame.
    virtual bool held() const;
    // Takes the projectile off its parent for good and stops listening.
    void finish();
    // The degrees from (px, py) to (tx, ty), screen y downwards.
    static double angle(double px, double py, double tx, double ty);
    static bool facesLeft(double degrees) { return degrees > 90 || degrees < -90; }

private:
    bool done_ = false;
};

// A projectile flying from a start point to one target, followed as it moves: on
// frames 1 to 9 it is t = ct / 10 of the way, on 10 to 12 hidden with the target
// tinted, and on 13 the tint is cleared and it ends.
class FlyingProjectile : public Projectile {
public:
    std::weak_ptr<FollowerRenderer> target;
    void enter_frame(kit::Event& e) override;

protected:
    FlyingProjectile(int index, int picture, FollowerRenderer& target);
    // Places the projectile t of the way (s = 1 - t) towards the target at (tx, ty).
    virtual void fly(double t, double s, double tx, double ty) = 0;
};

} // namespace skill
