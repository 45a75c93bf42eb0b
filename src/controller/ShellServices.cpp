/*
 * Forwards what the rules ask for straight to the controller's statics; the lists are handed out
 * by reference, so a caller that changes one changes the running game.
 */
#include "controller/ShellServices.h"

#include "battle/Battle.h"
#include "shell/Main.h"

ShellServices& ShellServices::instance() {
    static ShellServices services;
    return services;
}

void ShellServices::playSFX(const std::string& id) { Main::playSFX(id); }
std::shared_ptr<Deity> ShellServices::player() { return Main::player; }
GameServices::FollowerList& ShellServices::team() { return Main::player_team; }
GameServices::FollowerList& ShellServices::reserves() { return Main::player_reserves; }
std::vector<int>& ShellServices::books() { return Main::book_list; }
void ShellServices::teamChanged() { Main::setActive(Main::player_team); }
// Null when no battle is on. The list belongs to the battle, so the pointer is good only while
// that battle exists.
GameServices::FollowerList* ShellServices::enemies() {
    Battle* battle = Main::currentBattle();
    return battle ? &battle->team2 : nullptr;
}
void ShellServices::sawFollower(int kind, int skills) { Main::_viewFollower(kind, skills); }
void ShellServices::announce(const std::string& text) { Main::announce(text); }
