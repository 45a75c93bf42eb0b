#pragma once
// One portrait of the follower manager. A click opens the follower's information
// window; a drag moves it within its group or into another, the other portraits
// making room at once. It refuses, with a notice once per press, any move while a
// battle is shown, and moves of followers that began among the others while the player
// is in a location (unless the manager allows it). Its slot is its child index in its
// container; the manager is the container's parent's parent.
#include <memory>

#include "kit/StageSprite.h"

class Follower;

namespace ui {

class FollowerManager;

class DragFollower : public kit::StageSprite {
public:
    // What a move of the pointer does for this portrait while it is on the stage.
    enum class MoveMode { Drag, LocationNotice, BattleNotice };
    static constexpr int NOTICE_DISTANCE = 48;
    static constexpr const char* LOCATION_NOTICE =
        "You cannot take followers out of the \"Other Followers\" list in locations! You have to\nleave the area first.";
    static constexpr const char* BATTLE_NOTICE =
        "You cannot rearrange followers\nduring battle without using\nfollower skills or spells.";

    DragFollower(std::shared_ptr<Follower> follower, double x, double y);

    void init(kit::Event& e) override;
    void destroy(kit::Event& e) override;
    void mouse_down(kit::MouseEvent& e) override;
    void mouse_up(kit::MouseEvent& e) override;

    // Snaps to the place of its slot.
    void updatePos();
    // Snaps every other portrait of the container to its slot.
    void updateOthers(kit::DisplayObjectContainer& c);

    std::shared_ptr<Follower> follower;
    bool allowDrag = false;

private:
    enum class Press { Idle, Pressed, Dragging };
    FollowerManager* manager() const;
    void mouse_move(kit::MouseEvent& e);
    void dragTo();
    void notice(kit::MouseEvent& e, const char* text);
    int targetSlot() const;

    MoveMode mode = MoveMode::Drag;
    Press press = Press::Idle;
    double stX = -1, stY = -1;
};

}  // namespace ui
