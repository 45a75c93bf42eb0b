// The battle tests' small world: its catalogues, its deities, the scripted random source
// and the helpers that field followers and read the log.
#include "BattleFixture.h"

#include "harness/FreshRun.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "skill/BattleLog.h"
#include "skill/Skill.h"

namespace battle_test {

// Gives each battle test a fresh, predictable world. SetUp rebuilds the static weapon, kind and
// skill lists, points skill::Skill::random at the scripted draws, opens a log and creates a Battle
// whose teams the test then fills through ally and foe. A test usually queues draws with script,
// acts through use or runToEnd, and reads the result from the followers or the log. Lists, draws
// and log are static, so they are shared by whatever runs in the process and have to be rebuilt
// before each test.
std::deque<double> Draws::queue;
int Draws::count = 0;

// Replaces whatever is still queued instead of adding to it, and leaves count as it was.
void Draws::script(std::initializer_list<double> rs) { queue.assign(rs.begin(), rs.end()); }

double Draws::next() {
    // Counted before the queue is checked, so count is the number of draws asked for, including
    // those answered with the 0.5 fallback.
    ++count;
    if (queue.empty()) return 0.5;
    const double r = queue.front();
    queue.pop_front();
    return r;
}

Equipment::Ptr weapon(int id, const std::string& name, bool ranged, int type, double damage, int recharge, int stun) {
    auto w = std::make_shared<Equipment>();
    w->id = id;
    w->name = name;
    w->ranged = ranged;
    w->type = type;
    w->damage = damage;
    w->recharge = recharge;
    w->stun = stun;
    w->range = ranged ? 100 : 1;
    return w;
}

FollowerType::Ptr kind(int id, const std::string& name, std::vector<int32_t> types, int hp, int skl, int def,
                       std::vector<int32_t> skills) {
    auto k = std::make_shared<FollowerType>();
    k->id = id;
    k->name = name;
    k->types = std::move(types);
    k->hp = hp;
    k->skl = skl;
    k->def = def;
    k->skills = std::move(skills);
    k->alignment = FollowerType::NEUTRAL;
    k->difficulty = 1;
    return k;
}

void runToEnd(Battle& battle) {
    for (int tick = 0; tick < Battle::MAX_CT && battle.result == Battle::IN_PROGRESS; ++tick) battle.handleFrame();
}

void expectDecided(const Battle& battle) {
    if (battle.result == Battle::DRAW) {
        EXPECT_LE(battle.ct, Battle::MAX_CT);
        return;
    }
    EXPECT_TRUE(battle.result == Battle::TEAM1_VICTORY || battle.result == Battle::TEAM2_VICTORY)
        << "result " << battle.result << " after " << battle.ct << " ticks";
    EXPECT_LT(battle.ct, Battle::MAX_CT);
}

// The test catalogues: weapons, kinds and skills.
static void setUpWeapons() {
    Equipment::list.clear();
    // Id equals list index here: 0 to 10 are melee, 11 to 21 ranged. The replacements below keep
    // both the id and the side of the slot they take over.
    for (int i = 0; i < 22; ++i) Equipment::list.push_back(weapon(i, "Weapon " + std::to_string(i), i >= 11, 0, 2, 4, 0));
    Equipment::list[0] = weapon(0, "Fists", false, 0, 2, 4, 0);
    Equipment::list[1] = weapon(1, "Club", false, 3, 3, 2, 1);
    Equipment::list[21] = weapon(21, "Sling", true, 0, 2, 4, 0);
}

static void setUpKinds() {
    FollowerType::list.clear();
    // Fills the whole table first so that a kind's id is also its index. The replacements below
    // reach index 130, so TOTAL has to be larger than that.
    for (int i = 0; i < FollowerType::TOTAL; ++i) FollowerType::list.push_back(kind(i, "Kind" + std::to_string(i), {0, -1}));
    FollowerType::list[1] = kind(1, "Salamander", {1, -1});
    FollowerType::list[2] = kind(2, "Kelpie", {2, -1});
    // Types 12 and 13 are plant and ice, both weak to fire, so a fire hit on this kind is
    // multiplied by 2 × 2 = 4.
    FollowerType::list[3] = kind(3, "Thornling", {12, 13});
    FollowerType::list[48] = kind(48, "Zombie", {14, -1});
    FollowerType::list[128] = kind(128, "Sheep", {0, -1}, 5, 1, 0, {NOTHING});
    FollowerType::list[129] = kind(129, "Wall", {3, -1}, 30, 0, 4, {NOTHING});
    FollowerType::list[130] = kind(130, "Golem", {3, -1}, 30, 4, 3, {6});
}

static void setUpSkills() {
    skill::Skill::list.clear();
    // Ids 0 to 98 are the effect skills and 99 to 103 the five special ones, which get their names
    // after the loop.
    for (int i = 0; i < 104; ++i) {
        skill::Skill s;
        s.id = i;
        s.name = "S" + std::to_string(i);
        s.recharge = 4;
        s.value = 1;
        for (int m : {0, 2, 41, 58}) if (i == m) s.weapon = 1;
        for (int r : {1, 3, 79, 88}) if (i == r) s.weapon = 2;
        skill::Skill::list.push_back(s);
    }
    const char* special[] = {"Nothing", "Evade", "Block", "Reflect", "Regenerate"};
    for (int i = 0; i < 5; ++i) skill::Skill::list[NOTHING + i].name = special[i];
    // This catalogue is built by hand and does not go through Skill::init, which would find these
    // ids by name, so they are set directly.
    skill::Skill::NOTHING = NOTHING;
    skill::Skill::EVADE = EVADE;
    skill::Skill::BLOCK = BLOCK;
    skill::Skill::REFLECT = REFLECT;
    skill::Skill::REGENERATE = REGENERATE;
}

// Replaces all the state it uses, so a test may call it again in a loop to start each case from a
// clean world; follower pointers taken earlier then belong to the old battle.
void BattleTest::SetUp() {
    setUpWeapons();
    setUpKinds();
    setUpSkills();

    Draws::queue.clear();
    Draws::count = 0;
    skill::Skill::random = Draws::next;

    player = std::make_shared<Deity>(FollowerType::NEUTRAL, 10);
    player->name = "Ilsa";
    enemy = std::make_shared<Deity>(FollowerType::NEUTRAL, 10);
    enemy->name = "Vorth";
    Main::resetGame();
    // Assigned after resetGame so that the reset cannot undo it.
    Main::player = player;
    skill::BattleLog::newLog();
    battle = std::make_unique<Battle>(player, enemy);
}

void BattleTest::TearDown() { FreshRun::reset(); }

// The follower is created but joins no team; ally and foe do that. An empty name keeps the one the
// constructor gave.
FollowerPtr BattleTest::make(const Deity::Ptr& owner, int kindId, const std::string& name, int level) {
    auto f = std::make_shared<Follower>(owner, FollowerType::list[kindId], level);
    if (!name.empty()) f->name = name;
    return f;
}

FollowerPtr BattleTest::ally(const std::string& name, int kindId) {
    auto f = make(player, kindId, name);
    // Appending makes the order of the calls the team index, so the first ally is the one that use
    // picks by default.
    battle->team1.push_back(f);
    return f;
}

FollowerPtr BattleTest::foe(const std::string& name, int kindId) {
    auto f = make(enemy, kindId, name);
    battle->team2.push_back(f);
    return f;
}

FollowerPtr BattleTest::find(const std::string& name) const {
    // Searches team1 first, so if both teams hold the same name the ally is returned.
    for (const auto* team : {&battle->team1, &battle->team2})
        for (const auto& f : *team)
            if (f->name == name) return f;
    return nullptr;
}

void BattleTest::giveSkills(Follower& f, std::vector<int32_t> ids) {
    // Both lists are written so that they agree, whichever one the code under test reads.
    f.skills = ids;
    f.orig_skills = ids;
}

void BattleTest::use(int id, Follower* target, int index, bool enemySide) {
    auto& team = enemySide ? battle->team2 : battle->team1;
    skill::Skill::list[id].useSkill(*battle, team, index, target);
}

std::vector<std::string> BattleTest::lastEntry() {
    const auto& log = *skill::BattleLog::log;
    // Calling back() on an empty log would be undefined, so an empty log gives an empty result.
    if (log.empty()) return {};
    std::vector<std::string> out{log.back().title};
    out.insert(out.end(), log.back().children.begin(), log.back().children.end());
    return out;
}

std::vector<std::string> BattleTest::allLines() {
    std::vector<std::string> out;
    for (const auto& e : *skill::BattleLog::log) {
        out.push_back(e.title);
        // The two-space indent tells outcome lines from headlines in the flat list.
        for (const auto& c : e.children) out.push_back("  " + c);
    }
    return out;
}

} // namespace battle_test
