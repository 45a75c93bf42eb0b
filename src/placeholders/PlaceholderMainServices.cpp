// Stand-ins for game-controller services that the controller does not provide yet.
// Each goes away when the controller defines it (a duplicate definition will say so).
#include <algorithm>

#include "Main.h"

int Main::CUSTOM_FOLLOWER_ST = 0;

// No sound system yet.
void Main::playSFX(const std::string& name) { (void)name; }

// No area view yet: making the team active is all there is to do.
void Main::setActive(std::vector<std::shared_ptr<Follower>> list) { player_team = std::move(list); }

void Main::_viewFollower(int kind, int value) {
    if (kind < 0) return;
    if (known_follower.size() <= static_cast<size_t>(kind)) known_follower.resize(kind + 1, 0);
    known_follower[kind] = std::max(known_follower[kind], value);
}
