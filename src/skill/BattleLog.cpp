/*
 * Keeps the battle's messages as a list of entries and turns them into markup for display. The add
 * methods append a coloured headline, except addItem, which hangs a line under the newest one, so
 * a headline has to be logged before its outcomes. getText hands out entry indexes through
 * addLink, and toggleExpand takes such an index to fold or unfold that entry for the next getText.
 */
#include "skill/BattleLog.h"

#include <cstdio>

#include "model/Deity.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/GameServices.h"
#include "skill/Skill.h"
#include "skill/Spell.h"

namespace skill {

std::optional<std::vector<Entry>> BattleLog::log;

namespace {
// Pads with zeros to six digits, which the colour markup needs: 0x00CCFF gives "00CCFF", not
// "CCFF".
std::string hex6(int32_t color) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(color));
    return buf;
}
} // namespace

void BattleLog::newLog() { log.emplace(); }

void BattleLog::endLog() { log.reset(); }

void BattleLog::addString(std::string text, int32_t color) {
    if (log) log->emplace_back(std::move(text), color);
}

void BattleLog::addEntry(const Follower& user, const Skill& skill, const Follower* target,
                         const Equipment* weapon) {
    if (!log) return;
    std::string text = user.name + " uses " + skill.name;
    if (target) text += " on " + target->name;
    if (weapon) text += " with " + weapon->name;
    text += ".";
    // The owner is tested first because a follower without one would otherwise equal a missing
    // player and get the player's colour.
    const bool mine = user.owner && user.owner == GameServices::get().player();
    log->emplace_back(std::move(text), mine ? PLAYER_SKILL_COLOR : ENEMY_SKILL_COLOR);
}

void BattleLog::addSpell(const Deity& deity, const Spell& spell, const Follower* target) {
    if (!log) return;
    std::string text = deity.name + " uses " + spell.name;
    if (target) text += " on " + target->name;
    text += ".";
    log->emplace_back(std::move(text), &deity == GameServices::get().player().get() ? PLAYER_SPELL_COLOR : ENEMY_SPELL_COLOR);
}

void BattleLog::addItemMsg(std::string_view text) {
    if (!log) return;
    const std::shared_ptr<Deity> player = GameServices::get().player();
    const std::string name = player ? player->name : std::string();
    log->emplace_back(name + " " + std::string(text), ITEM_COLOR);
}

void BattleLog::addItem(std::string text) {
    // With no entry to hang it under, the line is dropped.
    if (log && !log->empty()) log->back().children.push_back(std::move(text));
}

// Works character by character over the input, so the ampersands it writes are not escaped again:
// "<b>" becomes "&lt;b&gt;".
std::string BattleLog::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

std::vector<std::string> BattleLog::getText(const std::function<void(int, int)>& addLink) {
    if (!log || log->empty()) return {"<b>Nothing logged yet.</b>"};
    std::vector<std::string> lines;
    for (size_t i = 0; i < log->size(); ++i) {
        const Entry& e = (*log)[i];
        std::string head = "<b>";
        if (!e.children.empty()) {
            head += "<font color='#" + hex6(MARKER_COLOR) + "'>" + (e.expanded ? "[-]" : "[+]") + " </font>";
            if (addLink) addLink(static_cast<int>(i), static_cast<int>(lines.size()));
        }
        head += "<font color='#" + hex6(e.color) + "'>" + escape(e.title) + "</font></b>";
        lines.push_back(std::move(head));
        if (e.expanded)
            for (const auto& c : e.children) lines.push_back("      " + escape(c));
    }
    return lines;
}

void BattleLog::toggleExpand(int index) {
    // An index left over from a log since closed or replaced by a shorter one is ignored here.
    if (!log || index < 0 || index >= static_cast<int>(log->size())) return;
    (*log)[index].expanded = !(*log)[index].expanded;
}

} // namespace skill
