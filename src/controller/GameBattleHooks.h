#pragma once
// The game's answers to what the battle screen starts above it (BattleHooks): the skill
// and spell animations, the item and spell windows of its hotbar, and the place of the
// world map the party stands at.
#include "battlescreen/BattleHooks.h"

class GameBattleHooks final : public BattleHooks {
public:
    // The one instance, installed with the other hooks (LayerHooks.cpp).
    static GameBattleHooks& instance();

    void animateSkill(const skill::Skill& skill, FollowerRenderer& user, FollowerRenderer* target) override;
    void animateSpell(const skill::Spell& spell, Deity& caster, FollowerRenderer* target) override;
    bool useItemOn(int32_t entry, FollowerRenderer* target) override;
    void openItem(int32_t item, bool inBattle) override;
    void openSpell(const std::shared_ptr<Deity>& deity, const skill::Spell& spell) override;
    int mapLocation() const override;
};
