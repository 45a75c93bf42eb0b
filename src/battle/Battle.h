#pragma once
// One battle between two teams of followers led by deities, advanced tick by tick:
// every follower counts down to its next action and then uses a skill drawn by
// weight, or retreats; the computer deity may cast a spell; the fallen leave. What the
// skills and spells see of it (the teams, the deities, the result, the view) is its
// BattleState, whose names stay reachable here (Battle::team1, Battle::IN_PROGRESS).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/BattleState.h"
#include "model/Deity.h"
#include "model/Follower.h"

namespace skill {
class Spell;
}

class Battle : public BattleState {
public:
    // Beside the results and the side's size (BattleState): the tick after which a battle
    // is a draw, and the share of its most hit points a follower regenerates each tick.
    static constexpr int32_t MAX_CT = 1024;
    static constexpr double REGEN_P = 0.01;

    Battle(Deity::Ptr player, Deity::Ptr enemy);

    // Called before every skill use when set (a hook for network play).
    std::function<void(FollowerList&, int, int, Follower*)> onUseSkill;
    bool isHost = false;

    virtual int32_t getTick() const { return ct; }
    virtual bool isMultiplayer() const { return false; }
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
    void endSnapshot(bool deityActs = true) override;
    // One whole tick.
    virtual bool handleFrame(bool deityActs = true);

private:
    void status(const Follower& f, const char* message);
    std::string noManaMessage(const Follower& f) const;
    bool deityQualifies() const;
    FollowerList turnOrder_;
};
