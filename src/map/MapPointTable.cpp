// The world map's 62 points, in the order that is their identity (saved games name
// visited locations by index, and the story shows and hides points by index).
#include <variant>

#include "map/MapConfrontation.h"
#include "map/MapLab.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "map/MapPreserve.h"
#include "map/MapShop.h"

namespace map {

namespace {

enum Terrain { FIELD, CAVES, RUINS, BEACH, WOODS, BOG, TOMB, TUNDRA, VOLCANO, SKY, CRYSTAL };

struct Place {
    const char* name;
    const char* desc;
    int terrain, events, x, y;
    bool quest = false;
};
struct Meeting {
    const char* name;
    const char* desc;
    int id, deity, x, y;
};
struct Store {
    const char* name;
    const char* desc;
    int id, x, y;
};
struct Preserve {
    int x, y;
};
struct Lab {
    const char* name;
    const char* desc;
    int x, y;
};
using Row = std::variant<Place, Meeting, Store, Preserve, Lab>;

constexpr int RIVAL = MapConfrontation::RIVAL;
constexpr bool QUEST = true;

// Names and descriptions of points 13 and 17 follow the deity-name table.
constexpr int LINDI_NAME = 3, TAK_NAME = 4;

const Row rows[] = {
    Store{"Food Stand", "A small stand selling various foods.", 0, 35, 183},
    Place{"Riverwood", "A quiet forest split by a winding river. Wild followers roam beneath its trees.", WOODS, 1, 59, 78},
    Place{"Grandyn Hills", "Rolling green hills where the grass grows tall.", FIELD, 0, 61, 110},
    Place{"Turtle Beach", "A sandy shore where turtles come to rest.", BEACH, 2, 88, 132},
    Place{"Graywood", "A grey, misty wood at the edge of the island.", WOODS, 1, 107, 165},
    Place{"Ashmont Deep", "Dark caves running deep below Mount Ashmont.", CAVES, 4, 127, 181},
    Place{"Azure Shore", "Clear blue water laps at this peaceful coast.", BEACH, 3, 106, 199},
    Place{"Land's End", "The rocky southern tip of the island, battered by waves.", BEACH, 3, 104, 229},
    Place{"Graymont Pass", "A frozen mountain pass swept by icy winds.", TUNDRA, 5, 83, 248},
    Place{"Keep Graymont", "The crumbling ruins of an old keep.", RUINS, 6, 88, 273},
    Meeting{"Amber Isle",
            "It's a race with $rival! Once you have converted three new followers, head to Amber Isle to gloat in "
            "victory!",
            0, RIVAL, 155, 141},
    Place{"Golden Coast", "Beaches of golden sand along Verlowe Island.", BEACH, 7, 202, 90},
    Place{"Verlowe Field", "The wide fields at the heart of Verlowe Island.", FIELD, 8, 209, 106},
    Meeting{nullptr, nullptr, 1, 2, 224, 122},
    Place{"Snake Pit", "A steaming bog teeming with serpents.", BOG, 11, 224, 132},
    Place{"Frozen Plains", "An endless plain of snow and ice on Tephron Island.", TUNDRA, 9, 216, 207},
    Place{"Fort Tephron", "The ruined fortress that once guarded Tephron Island.", RUINS, 10, 190, 223},
    Meeting{nullptr, nullptr, 2, 3, 214, 240},
    Place{"Blazing Deep", "A volcano whose depths glow with molten rock.", VOLCANO, 12, 209, 243},
    Place{"The Catacombs", "Ancient tombs beneath the mainland, sealed for centuries.", TOMB, 13, 295, 251, QUEST},
    Place{"Divaradevo", "A city of temples floating high above the clouds.", SKY, 14, 330, 180, QUEST},
    Store{"General Shop", "Has all your basic adventuring needs.", 1, 319, 198},
    Meeting{"Mainland Road",
            "Before you can go deeper into the Mainland, $rival blocks your way to gloat about becoming a "
            "\"Distinguished Deity.\"",
            3, RIVAL, 366, 165},
    Place{"Brainfreeze", "A frozen waste where even thoughts turn to ice.", TUNDRA, 15, 342, 218},
    Place{"The Blight", "A rotting marsh that spreads a little further every year.", BOG, 16, 354, 127},
    Meeting{"Keirwood Dell", "Ell, the Distinguished Goddess of Keirwood, guards the dell against all newcomers.", 4, 8,
            403, 115},
    Place{"Keirwood", "The great forest of Keirwood, now open to you.", WOODS, 19, 421, 123},
    Place{"Mainland Road", "The old road across the Mainland, busy with travellers and bandits.", FIELD, 20, 421, 187},
    Place{"Goblin Caves", "Caves overrun by goblins and worse.", CAVES, 17, 440, 220},
    Place{"Mt Dragonfire", "A towering volcano said to be home to dragons.", VOLCANO, 18, 381, 233},
    Meeting{"Ansitan Gate", "Vysara, the Distinguished Goddess of Ansitan, holds the gate to her country.", 5, 9, 438,
            164},
    Place{"Harpy's Cove", "A windy cove where harpies nest on the cliffs.", BEACH, 21, 469, 263},
    Place{"Ansitan Keep", "The keep of Ansitan, left open since Vysara's defeat.", RUINS, 22, 438, 164},
    Meeting{"Cooperation",
            "You and $rival have been tasked solve the case. Can you resolve your differences and work together?", 6,
            RIVAL, 467, 138},
    Store{"Blacksmith", "Makes weapons for warriors, writes books for mages.", 2, 498, 151},
    Place{"Festering Bog", "A foul bog whose waters bubble with poison.", BOG, 23, 548, 173},
    Place{"Waterpower", "Rushing waterfalls watched over by a master of water.", BEACH, 24, 509, 26},
    Place{"Frozen Fury", "A glacier torn by endless blizzards.", TUNDRA, 25, 518, 308},
    Place{"Dubious Cave", "A cave with a strange reputation. Few who enter tell the same story.", CAVES, 26, 506, 196,
          QUEST},
    Place{"Mutant's Den", "Ruins where twisted creatures gather.", RUINS, 27, 636, 136},
    Place{"Firefury", "A volcano in constant eruption.", VOLCANO, 28, 705, 155},
    Meeting{"Didevus Abode", "The home of the Upper Deity Didevu. She does not welcome visitors.", 7, 15, 602, 161},
    Place{"Sacred Fields", "Holy fields tended by Didevu's followers.", FIELD, 29, 603, 78, QUEST},
    Place{"Naga Swamp", "A vast swamp ruled by the nagas.", BOG, 30, 712, 223, QUEST},
    Place{"Overworld", "A realm above the sky, sealed away by forbidden magic.", SKY, 31, 695, 96},
    Place{"Underworld", "The realm below, opened with a forbidden key.", TOMB, 32, 759, 181},
    Meeting{"Case Closed", "$rival has found something about the case. Time to settle it once and for all.", 8, RIVAL,
            754, 133},
    Store{"Archives", "Sells magical artifacts and precious tomes.", 3, 764, 121},
    Place{"Nameless Ruin", "Ruins so old that nobody remembers their name.", RUINS, 33, 825, 166},
    Place{"Earthen Den", "Deep caves where the earth itself seems alive.", CAVES, 34, 844, 88},
    Place{"Valley of Ice", "A valley frozen solid, glittering in the sun.", TUNDRA, 35, 833, 213},
    Place{"Crystal Caves", "Caves of shining crystal, hidden beneath the ice.", CRYSTAL, 36, 808, 106},
    Place{"Lost Woods", "A maze of trees where travellers lose their way.", WOODS, 37, 819, 131, QUEST},
    Place{"Overgods Cove", "The cove below the Overgod's domain.", BEACH, 38, 938, 148},
    Place{"Godmount", "A mountain where only the strongest deities dare to climb.", CAVES, 39, 1051, 134, QUEST},
    Place{"Smoldermount", "A smouldering mountain full of tunnels and traps.", VOLCANO, 40, 999, 200, QUEST},
    Place{"Voviza Height", "The highest reaches of Voviza, above the clouds.", SKY, 41, 1020, 98},
    Meeting{"Tournament", "The Upper Deities meet to decide who becomes the next Overgod of Voviza.", 10,
            MapConfrontation::UPPER_DEITIES, 1007, 154},
    Place{"Death's Door", "A gate to other worlds, guarded by Death itself.", TOMB, 42, 1041, 221, QUEST},
    Preserve{1048, 174},
    Meeting{"Aftermath",
            "Aia is defeated, and $rival saved your life! Where do things stand with $rival, and who gets to become "
            "the Overgod?",
            9, RIVAL, 862, 118},
    Lab{"Overgod's Lab", "Design and create new follower types in Voviza!", 1054, 154},
};
static_assert(std::size(rows) == MapPoint::COUNT);

MapShop::Stock stockOf(int shop) {
    using S = MapShop;
    switch (shop) {
    case 0: return {S::mask(30, {0, 1, 2, 5, 7, 9, 10, 12, 13, 26, 27, 28, 29})};
    case 1: return {S::mask(13, {3, 4, 6, 7, 8, 9, 10, 11, 12}), S::mask(25, {1, 2, 3, 22, 23, 24})};
    case 2: {
        std::vector<int> equipment;
        for (int i = 3; i <= 17; ++i) equipment.push_back(i);
        for (int i = 24; i <= 38; ++i) equipment.push_back(i);
        return {std::nullopt, S::mask(39, equipment), S::mask(9, {0, 1, 2, 3, 4, 5, 6, 7, 8})};
    }
    default: {
        std::vector<int> books;
        for (int i = 9; i <= 25; ++i) books.push_back(i);
        return {S::mask(31, {8, 11, 14, 15, 16, 17, 18, 30}), std::nullopt, S::mask(26, books)};
    }
    }
}

std::shared_ptr<MapPoint> build(const Meeting& m) {
    std::string name = m.name ? m.name : "", desc = m.desc ? m.desc : "";
    if (m.id == 1) {
        std::string lindi = MapConfrontation::deity_names[LINDI_NAME];
        name = lindi + "'s Stand";
        desc = lindi +
               ", the Lower Goddess of Verlowe Island, will not allow you to go any further without defeating her "
               "first.";
    } else if (m.id == 2) {
        std::string tak = MapConfrontation::deity_names[TAK_NAME];
        name = tak + "'s Pass";
        desc = "You cannot pass through the mountains without first defeating " + tak + ", the Lower God of Tephron Island.";
    }
    return std::make_shared<MapConfrontation>(name, desc, m.id, m.deity, m.x, m.y);
}

struct Builder {
    std::shared_ptr<MapPoint> operator()(const Place& p) const {
        return std::make_shared<MapLocation>(p.name, p.desc, p.terrain, p.events, p.x, p.y,
                                             MapLocation::Options{.quest = p.quest});
    }
    std::shared_ptr<MapPoint> operator()(const Meeting& m) const { return build(m); }
    std::shared_ptr<MapPoint> operator()(const Store& s) const {
        return std::make_shared<MapShop>(s.name, s.desc, s.id, s.x, s.y, stockOf(s.id));
    }
    std::shared_ptr<MapPoint> operator()(const Preserve& p) const { return std::make_shared<MapPreserve>(p.x, p.y); }
    std::shared_ptr<MapPoint> operator()(const Lab& l) const {
        return std::make_shared<MapLab>(l.name, l.desc, l.x, l.y);
    }
};

} // namespace

void MapPoint::init() {
    list.clear();
    for (const Row& row : rows) list.push_back(std::visit(Builder{}, row));
}

} // namespace map
