// Settling a battle that has ended: experience, levels, skills, retreats, conversions and
// the wipe-out rule, its results shown (or the game over).
#include <algorithm>
#include <cmath>

#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "battlescreen/ManaSlider.h"
#include "controller/GameOver.h"
#include "model/CoreMath.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "skill/BattleLog.h"
#include "skill/Skill.h"
#include "ui/DialogBox.h"
#include "ui/followers/ConvertedInfo.h"

namespace {

using FollowerPtrs = std::vector<std::shared_ptr<Follower>>;

bool teamHolds(const FollowerPtrs& list, const std::shared_ptr<Follower>& f) {
    return std::find(list.begin(), list.end(), f) != list.end();
}

int livingIn(const FollowerPtrs& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& f) { return f->hp() > 0; }));
}

std::string skillName(int id) {
    const auto* s = skill::Skill::get(id);
    return s ? s->name : std::string();
}

constexpr int RESULT_LINES = 8;  // the most lines of results one page shows
// Under a follower's new level when it has passed its deity's: in red, and within the
// box's 30 columns, as every result line.
constexpr const char* WONT_FIGHT_LINE = "    \x02" "won't fight above your LVL\x01";

// The result lines, eight to a page, in one box over the game; `last` runs as the last
// page closes. A drag still held as the battle ended does not run through them unread.
void showResults(const std::vector<std::string>& lines, std::function<bool(ui::DialogBox&)> last) {
    std::vector<std::string> pages;
    int tallest = 1;
    for (int start = 0; start < static_cast<int>(lines.size());) {
        int count = Main::numLines(lines, start, RESULT_LINES);
        pages.push_back(Main::createString(lines, start, count));
        tallest = std::max(tallest, count);
        start += count;
    }
    std::string first = pages.front();
    pages.erase(pages.begin());
    auto box = std::make_shared<ui::DialogBox>(first, ui::DialogBox::list(std::move(pages), std::move(last)),
                                                 ui::DialogBoxOptions{.lines = tallest, .freshPress = true});
    if (Main::instance) Main::instance->inner->addChild(box);
}

} // namespace

std::optional<std::vector<std::string>> Main::settleBattle(Battle& battle, FollowerPtrs& newKinds) {
    std::vector<std::string> lines;
    skill::BattleLog::endLog();
    bool won = battle.result == Battle::TEAM1_VICTORY;
    double E = 0;
    if (won) {
        for (const auto& f : battle.team2)
            E += f->type->experienceToNextLevel(f->level + 1, f->owner.get()) -
                 f->type->experienceToNextLevel(f->level, f->owner.get());
        const auto& enemyLevels = battle.enemy->spell_lvls;
        if (!enemyLevels.empty() && enemyLevels[0] > 0) E *= 1.5;
    }
    Deity& deity = *battle.player;
    if (won && E > 0) {
        int d = roundHalfUp(E * 0.1);
        lines.push_back("You gained \x05" + noCommas(d) + " EXP\x01");
        int spellsBefore = deity.spellsAvailable();
        if (deity.gainExp(d)) {
            lines.push_back("You reached \x04LVL " + std::to_string(deity.level + 1) + "\x01!");
            int more = deity.spellsAvailable() - spellsBefore;
            if (more > 0) lines.push_back("    \x03" + std::to_string(more) + " new spells\x01 available");
        }
    }
    if (won && !deity.hasFullMana()) {
        deity.rechargeMP(1);
        lines.push_back("    \x03" "1 MP\x01 recharged.");
    }
    FollowerPtrs team;
    for (const auto& f : battle.team1)
        if (!f->isSummon() && !teamHolds(player_reserves, f) && !teamHolds(team, f)) team.push_back(f);
    player_team = team;
    int n = livingIn(player_team);
    if (E > 0 && n > 0) {
        int share = roundHalfUp(E * 0.4 / n);
        for (const auto& f : player_team) {
            if (f->hp() == 0) continue;
            lines.push_back(f->name + " gained \x05" + noCommas(share) + " EXP\x01");
            size_t skillsBefore = f->skills.size();
            int l2Before = f->skill_l2;
            if (!f->gainExp(share)) continue;
            lines.push_back(f->name + " reached \x04LVL " + std::to_string(f->level + 1) + "\x01!");
            // Said now, not first when a fight begins: above its deity it will not fight.
            if (f->level > deity.level) lines.push_back(WONT_FIGHT_LINE);
            if (!f->isHidden()) _viewFollower(f->type->id, static_cast<int>(f->skills.size()));
            for (size_t i = skillsBefore; i < f->skills.size(); ++i)
                lines.push_back("    learned \x03" + skillName(f->skills[i]) + "\x01");
            for (int i = l2Before; i < f->skill_l2 && i < static_cast<int>(f->skills.size()); ++i)
                lines.push_back("    learned \x03" + skillName(f->skills[i]) + " L2\x01");
        }
    }
    for (const auto& f : battle.escape1) {
        if (f->isSummon() || teamHolds(player_reserves, f) || teamHolds(player_team, f)) continue;
        (player_team.size() > 5 ? player_reserves : player_team).push_back(f);
        if (f->hp() > 0) ++n;
    }
    // The converted join before the wipe-out is judged: a follower won in the battle that
    // took the last of the team is a living follower, and the game goes on with it.
    for (const auto& f : battle.converted) convertFollower(*f, newKinds);
    // The tutorial's battle moves on to its last hint even when no follower could be won
    // over (its foes fell first, or none could be converted): with none won, the tutorial
    // goes back a step, so that no hint on entering the area speaks of a new follower and
    // the next battle teaches Convert again.
    if (SHOW_HELP == GameOver::CONVERTED_STEP && battle.converted.empty()) setHelp(GameOver::CONVERTED_STEP - 1);
    if (n == 0) n = livingIn(player_team);
    if (n == 0 && !player_reserves.empty()) {
        std::swap(player_team, player_reserves);
        n = livingIn(player_team);
    }
    deity.mode = 0;
    if (n <= 0) return std::nullopt;
    if (!battle.converted.empty()) {
        size_t c = battle.converted.size();
        lines.push_back("Converted " + std::to_string(c) + " new follower" + (c == 1 ? "" : "s") + "!");
    }
    if (lines.empty()) {
        if (won)
            lines.push_back("You were victorious!");
        else if (!battle.escape1.empty())
            lines.push_back("You escaped with " + std::to_string(battle.escape1.size()) + " followers.");
        else
            lines.push_back("You were defeated!");
    }
    return lines;
}

void Main::convertFollower(const Follower& converted, FollowerPtrs& newKinds) {
    auto f = std::make_shared<Follower>(player, converted.type, converted.level);
    f->set(converted);
    if (getOwnFollower(f->type->id) == 0) newKinds.push_back(f);
    ownFollower(*f);
    if (player_team.empty())
        player_team.push_back(f);
    else if (player_reserves.size() < 6)
        player_reserves.push_back(f);
    else
        player_list.push_back(f);
}

void Main::endBattle(Battle& battle, std::function<void()> onEnd, std::function<void()> onDefeat) {
    std::vector<std::shared_ptr<Follower>> newKinds;
    auto lines = settleBattle(battle, newKinds);
    // The bar behind the results shows the mana they speak of ("1 MP recharged.").
    if (isBattle()) getBattle().slider->update();
    if (!lines) {
        showGameOver();
        if (onDefeat) onDefeat();
        return;
    }
    showResults(*lines, [newKinds, onEnd](ui::DialogBox&) {
        // The kinds met for the first time are shown before the game goes on.
        if (!newKinds.empty())
            openMenuLater(std::make_shared<ui::ConvertedInfo>(newKinds, onEnd));
        else if (onEnd)
            onEnd();
        return true;
    });
}
