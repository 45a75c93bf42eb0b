#pragma once
// Stand-in for the follower manager window (ui::FollowerManager) until the party menus
// are built: a placeholder screen that does the manager's one tutorial duty. The first
// time it reaches the stage while the tutorial waits at its last step, it finishes the
// tutorial and queues a dialogue box with the last hint.
#include "placeholders/PlaceholderScreen.h"

class PlaceholderFollowerManager : public PlaceholderScreen {
public:
    PlaceholderFollowerManager();

private:
    void init(kit::Event& e);
};
