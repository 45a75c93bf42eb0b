/*
 * Lets a test cast spells by catalogue id and read what the battle tells its screen. SetUp fills
 * the catalogue, has the base fixture build the battle, then adjusts the deities and attaches the
 * screen. Calls to the view end up in plain lists, and a request for a reserve is kept unanswered
 * until the test picks one.
 */
#pragma once
// The battle test world with a spell catalogue of 26 spells (cost 2, wait 3, the
// damage type Normal), deities of skill 4 and a screen that records what it is told.
#include "battle/BattleFixture.h"
#include "model/BattleView.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "skill/SpellFunc.h"
#include "skill/SpellPriority.h"

namespace battle_test {

struct RecordingScreen : BattleView {
    std::vector<std::string> shown;
    std::vector<double> converts;
    bool tutorial = false;
    // Calling this with a follower plays the player's choice; it stays empty until the battle
    // asks.
    std::function<void(const FollowerPtr&)> pendingReserve;
    void showSkill(FollowerList&, int, const skill::Skill& s, Follower*) override { shown.push_back(s.name); }
    void showSpell(const skill::Spell& s, Follower* t) override {
        shown.push_back(s.name + (t ? " on " + t->name : ""));
    }
    void showMessage(const std::string& text, int32_t, double x, double, int32_t) override {
        shown.push_back(text + " @" + std::to_string(static_cast<int>(x)));
    }
    void onConvert(double progress) override { converts.push_back(progress); }
    bool tutorialRunning() const override { return tutorial; }
    void chooseReserve(std::function<void(const FollowerPtr&)> onSelect) override { pendingReserve = std::move(onSelect); }
};

class SpellTest : public BattleTest {
public:
    void SetUp() override {
        skill::Spell::list.clear();
        for (int i = 0; i < skill::SpellFunc::COUNT; ++i) {
            skill::Spell s;
            s.id = i;
            s.name = "Sp" + std::to_string(i);
            s.mana = 2;
            s.recharge = 3;
            s.value = 1;
            skill::Spell::list.push_back(s);
        }
        BattleTest::SetUp();
        player->skl = enemy->skl = 4;
        // The same screen serves every SetUp of a test, so its recordings add up when a table test
        // calls SetUp again.
        battle->view = &screen;
    }
    bool cast(int id, Follower* target, Deity* by = nullptr) {
        return battle->castSpell(by ? *by : *player, skill::Spell::list[id], target);
    }
    RecordingScreen screen;
};

} // namespace battle_test
