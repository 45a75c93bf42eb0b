// The core model's small hand-made world: its skills, weapons and kinds, installed into the
// catalogues before each test and taken down after.
#include "core/CoreFixture.h"

#include "harness/FreshRun.h"
#include "model/Deity.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "skill/BattleLog.h"
#include "skill/Spell.h"

namespace core_test {

// Builds one catalogue row. The description is the name with a full stop, and fields without a
// parameter keep their defaults.
skill::Skill makeSkill(int id, const std::string& name, int type, int mana, int value, int recharge, int weapon,
                       int range, int offense, int defense, int support) {
    skill::Skill s;
    s.id = id;
    s.name = name;
    s.desc = name + ".";
    s.type = type;
    s.mana = mana;
    s.value = value;
    s.recharge = recharge;
    s.weapon = weapon;
    s.range = range;
    s.offense = offense;
    s.defense = defense;
    s.support = support;
    return s;
}

// Builds a kind without putting it in the table, so ids beyond the table can be used too. The kind
// gets type 0 and no second type (-1); tests that need others change the returned object.
std::shared_ptr<FollowerType> makeKind(int id, const std::string& name, std::vector<int> skills, int hp, int mp,
                                       int skl, int def, int alignment, int power, int difficulty) {
    auto k = std::make_shared<FollowerType>();
    k->id = id;
    k->name = name;
    k->desc = "A " + name + ".";
    k->types = {0, -1};
    k->alignment = alignment;
    k->power = power;
    k->skills = std::move(skills);
    k->difficulty = difficulty;
    k->rareness = 4;
    k->hp = hp;
    k->mp = mp;
    k->skl = skl;
    k->def = def;
    return k;
}

std::deque<double> ScriptedRandom::next;
int ScriptedRandom::draws = 0;

// Starts a new script: values left from an earlier one are dropped and the draw count returns to
// 0. The function it installs captures nothing and works on the static members, so it stays valid
// after this call.
void ScriptedRandom::install(std::initializer_list<double> values) {
    next.assign(values);
    draws = 0;
    skill::Skill::random = [] {
        // Counted before the fallback, so draws beyond the end of the script show up in the count
        // as well.
        ++draws;
        if (next.empty()) return 0.5;
        double v = next.front();
        next.pop_front();
        return v;
    };
}

namespace {

void installSkills() {
    using skill::Skill;
    // Rows follow the order of SkillId, so a skill's index equals its id. Keep the two in step
    // when adding one.
    Skill::list = {
        makeSkill(NOTHING, "Nothing", 0, 0, 0, 4, 0, 0),
        makeSkill(STRIKE, "Strike", 0, 0, 4, 4, 1, 0, 3, 1, 0),
        makeSkill(SHOOT, "Shoot", -2, 0, 3, 6, 2, 0, 2, 0, 0),
        makeSkill(EVADE, "Evade", 0, 0, 0, 4, 0, 0),
        makeSkill(BLOCK, "Block", 0, 0, 0, 4, 0, 0),
        makeSkill(REFLECT, "Reflect", 0, 0, 0, 4, 0, 0),
        makeSkill(REGENERATE, "Regenerate", 0, 0, 0, 4, 0, 0),
        makeSkill(FIREBALL, "Fireball", 1, 3, 5, 6, 0, 7, 4, 0, 0),
        makeSkill(FAR_SIGHT, "Far Sight", 2, 2, 2, 4, 0, 8, 0, 0, 2),
        makeSkill(HEAL, "Heal", 5, 2, 3, 6, 0, 2, 0, 0, 4),
        makeSkill(BOLT, "Bolt", 9, 1, 3, 4, 0, 3, 2, 0, -4),
    };
    // The model finds these special skills through its own static ids, which have to point at the
    // fixture's rows.
    Skill::NOTHING = NOTHING;
    Skill::EVADE = EVADE;
    Skill::BLOCK = BLOCK;
    Skill::REFLECT = REFLECT;
    Skill::REGENERATE = REGENERATE;
}

void installWeapons() {
    Equipment::list.clear();
    // Ids 0 to 11 are melee weapons with range 1 and ids 12 to 21 are ranged with range 4. The
    // sword and stones are then adjusted, with values that battle tests rely on, such as the
    // sword's recharge of 8 and type 10.
    for (int i = 0; i < 22; ++i) {
        auto w = std::make_shared<Equipment>();
        w->id = i;
        w->name = "Weapon " + std::to_string(i);
        w->ranged = i >= 12;
        w->range = i >= 12 ? 4 : 1;
        w->recharge = 4;
        w->damage = 2;
        Equipment::list.push_back(w);
    }
    Equipment::list[SWORD]->name = "Sword";
    Equipment::list[SWORD]->range = 3;
    Equipment::list[SWORD]->recharge = 8;
    Equipment::list[SWORD]->type = 10;
    Equipment::list[STONES]->name = "Stones";
    Equipment::list[STONES]->type = 3;
}

void installKinds() {
    FollowerType::list.clear();
    // Tests replace kinds under the same id, so stats cached for earlier rows must not carry over.
    FollowerType::stat_cache.clear();
    for (int i = 0; i < FollowerType::TOTAL; ++i)
        FollowerType::list.push_back(makeKind(i, "Kind" + std::to_string(i), {STRIKE, SHOOT, EVADE, FIREBALL}));
}

}  // namespace

// Installs the catalogues first, then the game state. The empty script makes every draw 0.5 until
// a test installs its own, and no battle log is open at the start. The player and the item and
// book counts are set after resetGame, so they hold whatever the reset leaves behind.
void CoreTest::SetUp() {
    installSkills();
    ScriptedRandom::install({});
    skill::Spell::list.clear();
    installWeapons();
    installKinds();
    Follower::saveVer = 15;
    skill::BattleLog::endLog();
    Main::resetGame();
    Main::player = std::make_shared<Deity>(FollowerType::NEUTRAL, 5);
    Main::player->name = "Orla";
    // One count for each item id from 0 to 30.
    Main::item_list.assign(31, 0);
    Main::book_list.assign(4, 0);
}

void CoreTest::TearDown() { FreshRun::reset(); }

// The table and the caller share one object, so later changes to the returned kind are seen
// through the table too. The id must lie inside the table, because the row is replaced and not
// added.
std::shared_ptr<FollowerType> CoreTest::kind(int id, std::vector<int> skills, int hp, int mp, int skl, int def,
                                             int alignment, int power, int difficulty) {
    auto k = makeKind(id, "Kind" + std::to_string(id), std::move(skills), hp, mp, skl, def, alignment, power,
                      difficulty);
    FollowerType::list[id] = k;
    return k;
}

// Makes a deity separate from Main::player, so a test can change its mode or mana without touching
// the player.
std::shared_ptr<Deity> CoreTest::deity(int alignment, int level) { return std::make_shared<Deity>(alignment, level); }

kit::ByteArray bytesOf(std::initializer_list<int> values) {
    kit::ByteArray b;
    for (int v : values) b.writeByte(v);
    // Writing leaves the position at the end; rewinding lets the caller read from the first byte.
    b.setPosition(0);
    return b;
}

}  // namespace core_test
