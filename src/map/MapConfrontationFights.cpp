// The eleven story battles against other deities: each builds the opposing deity with
// its mana split and spell levels and a fixed team, as its row of the fight table gives
// them, then starts a boss battle whose end either settles it and pays gold, or shows
// the game-over screen.
#include <vector>

#include "battle/Battle.h"
#include "map/MapConfrontation.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"

namespace map {

namespace {

// The fights by their row of the fight table.
enum FightId { AMBER_ISLE, LINDI, TAK, MAINLAND_ROAD, ELL, VYSARA, COOPERATION, CASE_CLOSED, AIA, BOUDRI, SHOWDOWN };

// Shares the deity's total mana between its own pool and its followers' without changing the sum:
// with maxima of 60 and 40, a DeityPool of 70 leaves 30 for the followers. AsMade returns early
// and keeps what the constructor gave; the other splits end in fullHeal because the maxima have
// changed.
void splitMana(Deity& d, const FightData::Side& side) {
    using Split = FightData::Split;
    int total = d.max_deity + d.max_follower;
    switch (side.split) {
    case Split::AsMade: return;
    case Split::AllToDeity:
        d.max_deity = total;
        d.max_follower = 0;
        break;
    case Split::DeityPool:
        d.max_deity = side.pool;
        d.max_follower = total - side.pool;
        break;
    case Split::FollowerPool:
        d.max_follower = side.pool;
        d.max_deity = total - side.pool;
        break;
    }
    d.fullHeal();
}

void runFight(FightId id, MapConfrontation::Continuation then) {
    // The id is the row number, and at() throws if the table was empty and no fights were loaded.
    const FightData& fight = MapConfrontation::fights.at(id);
    if (fight.autosave) Main::autosave();
    // With no active follower or no Main instance no battle starts, and the continuation is
    // dropped without being called.
    if (Main::player_team.empty() || !Main::instance) return;
    Deity::Ptr player = Main::player_team.front()->owner;
    if (!player) player = Main::player;
    bool rival = fight.opponent == FightData::RIVAL;
    // The rival's alignment depends on the player's, so the row's own alignment is used only for
    // other opponents.
    int alignment = rival ? MapConfrontation::rivalAlignment(player->alignment) : fight.alignment;
    auto d = std::make_shared<Deity>(alignment, fight.level);
    auto battle = std::make_shared<Battle>(player, d);
    battle->team1 = Main::player_team;
    int gender = Main::player ? Main::player->gender : 0;
    // Here opponent indexes the name table directly, without the shift by one that getName applies
    // to a deity value.
    d->name = MapConfrontation::deity_names[rival ? (gender == 1 ? 1 : 0) : fight.opponent];
    // A rival row has three sides, one for each alignment: a player of alignment 1 faces a rival
    // of alignment 2 and so the third side. Other rows have a single side.
    const FightData::Side& side = fight.sides.size() > 1 ? fight.sides.at(alignment) : fight.sides.front();
    splitMana(*d, side);
    // The table checked spell ids against the spell catalogue, not against this deity's own list,
    // so an id beyond that list is skipped here.
    for (auto [spell, level] : side.spells)
        if (spell >= 0 && static_cast<size_t>(spell) < d->spell_lvls.size()) d->spell_lvls[spell] = level;
    std::vector<std::shared_ptr<Follower>> team;
    for (const FightData::Member& m : side.team)
        team.push_back(std::make_shared<Follower>(d, FollowerType::list.at(m.kind), m.level, m.melee, m.ranged));
    battle->team2 = team;
    int goldMin = fight.goldMin, goldMax = fight.goldMax;
    // The callback outlives this call, so it shares ownership of the battle and carries copies of
    // the gold range rather than a reference into the fight table, which initFights can replace.
    auto onEnd = [battle, then = std::move(then), goldMin, goldMax] {
        if (!Main::instance) return;
        // Every result other than a win for the player's team ends in the game-over screen, and
        // the continuation does not run.
        if (battle->result == Battle::TEAM1_VICTORY) {
            Main::instance->endBattle(*battle, then, nullptr);
            MapConfrontation::getGold(goldMin, goldMax);
        } else {
            Main::showGameOver();
        }
    };
    Main::instance->startBattle(battle, fight.background, std::move(onEnd), true);
}

} // namespace

// Each fight only picks its row. The order of FightId must match the order of the rows in the
// table: lindi_fight, for example, reads row 1.
void MapConfrontation::amber_isle_fight(Continuation then) { runFight(AMBER_ISLE, std::move(then)); }
void MapConfrontation::lindi_fight(Continuation then) { runFight(LINDI, std::move(then)); }
void MapConfrontation::tak_fight(Continuation then) { runFight(TAK, std::move(then)); }
void MapConfrontation::mainland_road_fight(Continuation then) { runFight(MAINLAND_ROAD, std::move(then)); }
void MapConfrontation::ell_fight(Continuation then) { runFight(ELL, std::move(then)); }
void MapConfrontation::vysara_fight(Continuation then) { runFight(VYSARA, std::move(then)); }
void MapConfrontation::cooperation_fight(Continuation then) { runFight(COOPERATION, std::move(then)); }
void MapConfrontation::case_closed_fight(Continuation then) { runFight(CASE_CLOSED, std::move(then)); }
void MapConfrontation::aia_fight(Continuation then) { runFight(AIA, std::move(then)); }
void MapConfrontation::boudri_fight(Continuation then) { runFight(BOUDRI, std::move(then)); }
void MapConfrontation::rival_fight(Continuation then) { runFight(SHOWDOWN, std::move(then)); }

} // namespace map
