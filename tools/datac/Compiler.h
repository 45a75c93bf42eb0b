#pragma once
// Reads every designer table of a folder, checks each one and the references between
// them, and writes the seven catalogue files, the event sets, the world map's points, the
// confrontation fights and the location pictures. Nothing is written unless every table
// passes, so a broken table never leaves half-updated data behind.
#include "BookTable.h"
#include "ConfrontationTable.h"
#include "Diagnostics.h"
#include "EnemyBandTable.h"
#include "EventSetTable.h"
#include "FollowerTable.h"
#include "ItemTable.h"
#include "KindRowTable.h"
#include "MapPointTable.h"
#include "SkillTable.h"
#include "SpellTable.h"
#include "ThumbnailTable.h"
#include "TileTable.h"
#include "WeaponTable.h"

#include <string>

namespace datac {

class Compiler {
public:
    // Items, weapons and books are numbered one after another in a map cell's event
    // byte, whose room is shared with six codes per enemy group, the fountains, chests
    // and misc objects of an area; quest areas leave room for this many.
    static constexpr int EVENT_CODE_ROOM = 103;

    // Reads and checks the tables in sourceDir.
    bool check(const std::string& sourceDir);
    // Writes the catalogue files into outputDir (made when missing); false on an I/O failure.
    bool write(const std::string& outputDir);

    const Diagnostics& diagnostics() const { return diagnostics_; }
    const SkillTable& skills() const { return skills_; }
    const FollowerTable& followers() const { return followers_; }

private:
    void checkEventCodeRoom();
    void checkEvents(const std::string& dir);
    void checkConfrontations(const std::string& dir);
    Diagnostics diagnostics_;
    SkillTable skills_;
    SpellTable spells_;
    FollowerTable followers_;
    WeaponTable weapons_;
    ItemTable items_;
    BookTable books_;
    TileTable tiles_;
    KindRowTable kindRows_;
    EnemyBandTable bands_;
    EventSetTable eventSets_;
    MapPointTable mapPoints_;
    ConfrontationTable confrontations_;
    ThumbnailTable thumbnails_;
};

} // namespace datac
