#pragma once
// The story's battles against other deities, confrontations.txt and
// confrontationteams.txt compiled together into "data/confrontations": for each of the
// eleven fights, the opposing deity (its name, alignment and level), whether the game
// saves first, the battle's background and the gold it pays; and its teams, one for a
// fixed opponent or one for each alignment of the rival, with the deity's mana split,
// its spell levels and its followers in battle order. The game calls the fights by
// position, so their order is fixed.
#include "Diagnostics.h"
#include "EventFields.h"
#include "SpellTable.h"
#include "TextTable.h"
#include "kit/ByteArray.h"

#include <string>
#include <vector>

namespace datac {

class ConfrontationTable {
public:
    static constexpr size_t COUNT = 11;
    static constexpr int RIVAL = -1;  // opponent and alignment of a rival fight
    // The rows of the game's list of deity names a fixed opponent may take (0 and 1 are
    // the rival's two names).
    static constexpr int FIRST_DEITY_NAME = 2, LAST_DEITY_NAME = 23;
    static constexpr int MAX_DEITY_LEVEL = 49, MAX_FOLLOWER_LEVEL = 40, MAX_TEAM = 6, MAX_GOLD = 9999;
    static constexpr int MAX_SPELL_LEVEL = 255;  // counted in a byte; each spell's own maximum is lower
    static constexpr int EXTRA_MANA = 10;  // a deity of level n has n + 10 mana points
    static constexpr int BACKGROUNDS = 10;  // battle backgrounds, Field to Sky

    // How the opposing deity's mana is split between its own pool and its followers'.
    enum Split { AS_MADE, ALL_TO_DEITY, DEITY_POOL, FOLLOWER_POOL };
    struct Member {
        int kind = 0, level = 1;
        fields::Weapons weapons;
    };
    struct Side {
        int line = 0;
        int split = AS_MADE, pool = 0;
        std::vector<std::pair<int, int>> spells;  // spell id, level
        std::vector<Member> team;
    };
    struct Fight {
        int line = 0;
        std::string name;
        int opponent = RIVAL, alignment = RIVAL, level = 1, background = 0;
        bool autosave = true;
        fields::Range gold;
        std::vector<Side> sides;  // a fixed opponent's one; the rival's by alignment, Evil first
        std::vector<bool> seen;   // which sides the team table gave
    };
    static const char* fightFile() { return "confrontations.txt"; }
    static const char* teamFile() { return "confrontationteams.txt"; }
    static const std::vector<std::string>& fightColumns();
    static const std::vector<std::string>& teamColumns();

    void readFights(const TextTable& table, Diagnostics& diagnostics);
    // After readFights: each row gives one side of the fight it names. limits: the sizes
    // of the kind and weapon catalogues the teams name by id.
    void readTeams(const TextTable& table, const SpellTable& spells, const fields::Limits& limits,
                   Diagnostics& diagnostics);
    // The fight count, then each fight: opponent (short, -1 for the rival), alignment
    // (-1 for the rival), level, autosave, background (bytes), gold least and most
    // (shorts) and its sides: their count, then each side's split and pool, its spells
    // (count, then id and level) and its team (count, then kind, level, melee and ranged
    // weapon), all bytes.
    kit::ByteArray write() const;
    const std::vector<Fight>& fights() const { return fights_; }

private:
    void readSide(RowReader& row, const Fight& fight, const SpellTable& spells, const fields::Limits& limits,
                  Side& side);
    std::vector<Fight> fights_;
};

} // namespace datac
