#pragma once
// One battle between two teams of followers led by deities, advanced tick by tick:
// every follower counts down to its next action and then uses a skill drawn by
// weight, or retreats; the computer deity may cast a spell; the fallen leave.
#include <cstdint>
#include <functional>
#include <vector>

#include "model/Deity.h"
#include "model/Follower.h"

class BattleView;
namespace skill {
class Spell;
}

class Battle {
public:
    static constexpr int32_t IN_PROGRESS = 0;
    static constexpr int32_t TEAM1_VICTORY = 1;
    static constexpr int32_t TEAM2_VICTORY = 2;
    static constexpr int32_t DRAW = 3;
    static constexpr int32_t MAX_CT = 1024;
    static constexpr int32_t MAX_SIZE = 6;
    static constexpr double REGEN_P = 0.01;

    Battle(Deity::Ptr player, Deity::Ptr enemy);
    virtual ~Battle() = default;

    FollowerList team1;
    FollowerList team2;
    Deity::Ptr player;
    Deity::Ptr enemy;
    FollowerList escape1;
    FollowerList escape2;
    FollowerList converted;
    int32_t result = IN_PROGRESS;
    int32_t ct = 0;
    // Called before every skill use when set (a hook for network play).
    std::function<void(FollowerList&, int, int, Follower*)> onUseSkill;
    bool isHost = false;
    // The screen that shows the battle; none for a battle run headless.
    BattleView* view = nullptr;

    virtual int32_t getTick() const { return ct; }
    virtual bool isMultiplayer() const { return false; }
    virtual FollowerList& getEnemy(FollowerList& team);
    virtual void start();
    virtual void useSkill(FollowerList& team, int index, int slot, Follower* target);
    virtual bool castSpell(Deity& deity, const skill::Spell& spell, Follower* target);
    virtual void setSkillsEnabled(Follower& f, int32_t mask) { f.skills_enabled = mask; }
    virtual void setMode(Deity& deity, int32_t mode) { deity.mode = mode; }
    virtual void updateMana(Deity&) {}
    virtual void handleSkill(Follower& f, FollowerList& team, int index);
    virtual void handleTick(Follower& f, FollowerList& team, int index);
    virtual void handleDeity(Deity& deity);
    virtual void handleFollower(FollowerList& team, int index);
    virtual int32_t removeDead(FollowerList& team);
    virtual void resetAll();
    // A tick cut into its entries: begin (the turn order, or none when the battle is
    // over), one entry, end.
    virtual const FollowerList* getSnapshot();
    virtual void handleSnapshot(const FollowerList& list, int index);
    virtual void endSnapshot(bool deityActs = true);
    // One whole tick.
    virtual bool handleFrame(bool deityActs = true);
    virtual FollowerList& getTeam(bool first) { return first ? team1 : team2; }

    static bool contains(const Follower* f, const FollowerList& list);
    // The first position of that follower in the list, -1 when absent.
    static int getIndex(const FollowerList& list, const Follower* f);

private:
    void status(const Follower& f, const char* message);
    bool deityQualifies() const;
    FollowerList turnOrder_;
};
