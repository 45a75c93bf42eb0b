#pragma once
// What the rules of the game need of the game around them: its sound effects, the
// player's deity, team, reserves and books, the battle on view and its messages. The
// rules ask GameServices::get(); the game installs its own (ShellServices) as its classes
// are initialised (controller/LayerHooks.cpp). Until one is installed the rules run alone:
// no sound, no player, no battle, empty lists, and messages go nowhere.
#include <memory>
#include <string>
#include <vector>

#include "model/Installed.h"

class Deity;
class Follower;

class GameServices {
public:
    using FollowerList = std::vector<std::shared_ptr<Follower>>;

    virtual ~GameServices() = default;

    // The one in use: the installed services, or the silent ones.
    static GameServices& get() { return Installed<GameServices>::get(); }
    // Makes services the ones in use (not owned; it must outlive its use), or puts the
    // silent ones back when null.
    static void install(GameServices* services) { Installed<GameServices>::install(services); }

    virtual void playSFX(const std::string&) {}
    // The player's deity, or null when no game runs.
    virtual std::shared_ptr<Deity> player() { return nullptr; }
    virtual FollowerList& team() { return team_; }
    virtual FollowerList& reserves() { return reserves_; }
    // The number of each book the player holds, by book id.
    virtual std::vector<int>& books() { return books_; }
    // The team's members changed (a revival): the party on view follows.
    virtual void teamChanged() {}
    // The enemy side of the battle on view, or null when the view is no battle.
    virtual FollowerList* enemies() { return nullptr; }
    // The player has seen a follower of this kind with this many skills (the bestiary).
    virtual void sawFollower(int /*kind*/, int /*skills*/) {}
    // A one-line message over the view at once.
    virtual void announce(const std::string&) {}

private:
    FollowerList team_, reserves_;
    std::vector<int> books_;
};
