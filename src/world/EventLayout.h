#pragma once
// The layout of an area's event codes (the event byte of a map cell holds code + 1):
// the members of the enemy groups, six codes a group, then the items, equipment and
// books lying on the ground, the fixed specials and the unique chests, one code never
// placed, and from then on the misc objects. The ranges follow from the counts of the
// area's event set and of the catalogues, read afresh whenever a layout is made.
namespace world {

struct EventLayout {
    int groups = 0, items = 0, equipment = 0, books = 0, unique = 0;
    static constexpr int MEMBERS = 6;  // codes a group
    static constexpr int SPECIALS = 7;  // fixed specials before the unique chests
    enum Special { HEAL_FOUNTAIN = 0, MANA_FOUNTAIN, DEITY_FOUNTAIN, DRY_FOUNTAIN, OPEN_CHEST, OPEN_UNIQUE_CHEST,
                   CHEST, UNIQUE_CHEST };
    int firstItem() const { return MEMBERS * groups; }
    int grounds() const { return items + equipment + books; }
    int firstSpecial() const { return firstItem() + grounds(); }                 // S
    int firstMisc() const { return firstSpecial() + SPECIALS + 1 + unique; }     // M
};

} // namespace world
