#pragma once
// The log of the current battle: one static list that every part of a battle writes
// into, from the opening of a battle to its end. Writing while no log is open is
// silently dropped.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skill/Entry.h"

class Deity;
class Equipment;
class Follower;

namespace skill {

class Skill;
class Spell;

class BattleLog {
public:
    static constexpr int32_t STATUS_COLOR = 0xFFAA00;
    static constexpr int32_t PLAYER_SKILL_COLOR = 0x00CCFF;
    static constexpr int32_t ENEMY_SKILL_COLOR = 0xCC00FF;
    static constexpr int32_t PLAYER_SPELL_COLOR = 0x00CC00;
    static constexpr int32_t ENEMY_SPELL_COLOR = 0xFF0000;
    static constexpr int32_t ITEM_COLOR = 0xFFFF00;
    static constexpr int32_t MARKER_COLOR = 0xFFE981;

    // The open log, oldest entry first; empty optional while no battle is logged.
    static std::optional<std::vector<Entry>> log;

    // Opens a new, empty log (dropping any previous one).
    static void newLog();
    static void endLog();
    static bool isOpen() { return log.has_value(); }

    static void addString(std::string text, int32_t color = STATUS_COLOR);
    static void addEntry(const Follower& user, const Skill& skill, const Follower* target,
                         const Equipment* weapon);
    static void addSpell(const Deity& deity, const Spell& spell, const Follower* target);
    static void addItemMsg(std::string_view text);
    static void addItem(std::string text);

    // The log as lines of markup; addLink(entry index, line index) is called for
    // every entry that can be folded. Titles and lines are escaped, so a name
    // typed by the player shows exactly as typed.
    static std::vector<std::string> getText(const std::function<void(int, int)>& addLink = {});
    static void toggleExpand(int index);

    // Escapes the characters that the log's markup gives a meaning to.
    static std::string escape(std::string_view text);
};

} // namespace skill
