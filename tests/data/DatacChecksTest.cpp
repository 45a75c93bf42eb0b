// The data compiler refuses tables that break what the game relies on, names the table,
// line and column, and writes nothing then.
#include "CaseNames.h"
#include "DataFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

namespace {

// One way to spoil the shipped tables and the complaint it must draw. The two pointers that may be
// null choose the edit. The members point at string literals, which last as long as the program,
// so the copies gtest makes of a row stay valid.
struct Breakage {
    // Also becomes the test's name through test_names::fromWords, and gtest needs those names to
    // be distinct, so no two rows may share their words.
    const char* what;
    const char* table;
    // The first match is the one edited, so the prefix must be long enough: "field1 | 3 |" picks
    // one band of field1, where "field1 |" would take whichever comes first.
    const char* linePrefix;  // the line to replace; nullptr to remove the table
    const char* newLine;     // nullptr to delete the line
    // Line numbers are left out of these fragments, so a table may gain or lose lines above the
    // row without upsetting the case.
    const char* expected;    // a fragment of the message
    // gtest finds this by argument-dependent lookup and prints the words when a case fails;
    // without it the struct would show as raw bytes.
    friend void PrintTo(const Breakage& b, std::ostream* os) { *os << b.what; }
};

// Many rows step just past a limit: follower ids run from 0 to 130, and 131 is refused both as an
// enemy kind and as a team member. Deleting row 130 leaves 130 rows where 131 are needed, and
// since it is the last id the others stay in place, so the count is what is wrong. The cases
// therefore lean on the sizes of the shipped tables: adding a follower, a book or a map point
// means changing the ranges and counts quoted here.
const Breakage kBreakages[] = {
    {"special skill renamed", "skills.txt", "98 |", "98 | Empty | Normal | 0 | 0 | 4 | none | 0 | 0 | 0 | 0 | An empty slot.",
     "needs a skill named \"Nothing\""},
    {"row out of place", "skills.txt", "5 |", "6 | Bash | Normal | 0 | 3 | 5 | none | 3 | 0 | 1 | 1 | A blow.",
     "its id must be 5"},
    {"weapon skill without weapon", "skills.txt", "0 |", "0 | Strike | Weapon | 0 | 2 | 4 | none | 3 | 0 | 0 | 0 | Hits.",
     "strikes with the melee weapon"},
    {"reach that the AI does not use", "skills.txt", "5 |", "5 | Bash | Normal | 0 | 3 | 5 | none | 3 | 0 | 1 | 4 | A blow.",
     "its AI reaches 1 places"},
    {"description without room to wrap", "skills.txt", "8 |",
     "8 | Headbutt | Normal | 0 | 1 | 3 | none | 2 | 0 | 0 | 1 | Aquickknockoftheskull.", "needs a space within every 16"},
    {"text the fonts cannot show", "skills.txt", "17 |", "17 | Kick | Normal | 0 | 2 | 4 | none | 2 | 0 | 0 | 1 | A kick \xc3\xa0 la mode.",
     "fonts cannot show"},
    {"parent below its child", "spells.txt", "4 |",
     "4 | Reveal | Normal | 101 | 1 | 2 | Mass Daze | 1 | hidden enemy | 1 | Finds a foe.", "is not a spell above this one"},
    {"convert with a price of its own", "spells.txt", "0 |",
     "0 | Convert | Normal | 106 | 2 | 2 | - | 0 | enemy | 1 | Wins a foe.", "its mana must be 1"},
    {"reinforcements aimed at someone", "spells.txt", "8 |",
     "8 | Reinforcements | Normal | 103 | 3 | 4 | Retreat | 2 | ally | 1 | Calls help.", "needs the target 'instant'"},
    {"two extra spells on one place", "spells.txt", "9 |",
     "9 | Smoke Screen | Air | 104 | 4 | 5 | Retreat | 2 | all allies | 5 | Smoke.", "same place"},
    {"starter of the wrong alignment", "followers.txt", "0 |",
     "0 | Sky Squire | Air | Holy | Evil | Martial | yes | Strike | Swoop | Block | Flurry | 2 | 3 | 11 | 0 | 9 | 9 | A knight.",
     "starting follower of Good deities"},
    {"mana that outgrows its byte", "followers.txt", "4 |",
     "4 | Cinder Imp | Fire | Dark | Evil | Arcane | no | Flame Claw | Fireball | Swoop | Flame Burst | 2 | 3 | 9 | 40 | 11 | 7 | An imp.",
     "at most 255"},
    {"unknown skill", "followers.txt", "9 |",
     "9 | Meadow Hare | Small | Normal | Neutral | Martial | no | Hop | Evade | Headbutt | Nothing | 1 | 1 | 7 | 0 | 7 | 5 | A hare.",
     "no skill is named 'Hop'"},
    {"two kinds of one name", "followers.txt", "10 |",
     "10 | Meadow Hare | Normal | - | Good | Martial | yes | Strike | Rock Throw | Block | Kick | 1 | 1 | 9 | 0 | 7 | 6 | A farmer.",
     "'Meadow Hare' is already used on line"},
    {"kind that cannot afford its first skill", "followers.txt", "6 |",
     "6 | Swamp Shaman | Poison | Plant | Neutral | Arcane | yes | Mend | Poison Dart | Spore Cloud | Acid Spray | 2 | 3 | 10 | 1 | 10 | 7 | A shaman.",
     "an Arcane kind pays"},
    {"missing kind", "followers.txt", "130 |", nullptr, "holds 130 rows; the game needs exactly 131"},
    {"ranged weapon among the melee ones", "equipment.txt", "5 |",
     "5 | Coral Trident | ranged | Water | 2 | 5 | 0 | 3.8 | 9 | 90 | A spear.", "ids 0 to 20 are melee weapons"},
    {"projectile without a picture", "equipment.txt", "6 |",
     "6 | Iron Mace | melee | Metal | 1 | 5 | 1 | 3.6 | 30 | 100 | A mace.", "30 is outside 0 to 26"},
    {"rope renamed", "items.txt", "6 |", "6 | Grappling Line | nobody | 30 | Leaves an area.", "item 6 must be named \"Rope\""},
    {"soulstone on the living", "items.txt", "11 |", "11 | Soulstone | living | 120 | Revives.", "needs the target 'fallen'"},
    {"book for an unknown skill", "books.txt", "0 |", "0 | Footwork Primer | High Kick | All | Martial | anyone | 40",
     "no skill is named 'High Kick'"},
    {"fire vent that blocks", "tiles.txt", "46 |", "46 | Fire Vent | 0 | yes | plain | -", "must not block"},
    {"tall tree made flat", "tiles.txt", "102 |", "102 | Pine Crown | 2 | no | plain | -", "needs placement code 6"},
    {"steps linked to a later tile", "tiles.txt", "136 |", "136 | Cliff Steps (top) | 1 | no | replace | Stalagmite",
     "is not a tile above this one"},
    {"sign set with a fifth group in its last band", "enemybands.txt", "field1 | 3 |",
     "field1 | 3 | row 0 | 2-3 | 4-5 | 5-6 | 5 | -", "needs event code 259 (20 groups)"},
    {"enemy kind beyond the catalogue", "enemybands.txt", "woods1 | 0 |",
     "woods1 | 0 | 13, 131 | 2-3 | 1-3 | 2-3 | 5 | -", "131 is outside 0 to 130"},
    {"ranged weapon handed as melee", "enemybands.txt", "ice3 | 0 |",
     "ice3 | 0 | row 9 | 3-4 | 12-14 | 4-5 | 5 | 23/23", "23 is outside 0 to 20"},
    {"group of seven", "enemybands.txt", "tomb3 | 3 |",
     "tomb3 | 3 | 97, 100 | 6-7 | 33-35 | 6-7 | 5 | 20/41", "7 is outside 1 to 6"},
    {"bands of a set that does not exist", "enemybands.txt", "tomb3 | 0 |",
     "tomb4 | 0 | 97, 100 | 5-6 | 30-32 | 6-6 | 5 | 20/41", "name the set 'tomb4'"},
    {"book reward beyond the catalogue", "eventsets.txt", "42 |",
     "42 | tomb3 | tomb | 2 | no | 32 | 32 | no | no | none | 23: 1 | gold 60-70 x3 | 12, 13, B30",
     "30 is outside 0 to 29"},
    {"set without treasure", "eventsets.txt", "41 |",
     "41 | sky3 | sky | 2 | no | 64 | 32 | no | yes | none | 5: 1 | - | 12, 13", "at least one treasure record"},
    {"location row past the table", "enemybands.txt", "cave1 | 0 |",
     "cave1 | 0 | row 23 | 2-3 | 1-3 | 2-3 | 5 | -", "23 is outside 0 to 22"},
    {"location of an unknown terrain", "mappoints.txt", "5 |",
     "5 | location | Ashmont Deep | 127 | 181 | Cavern | 4 | - | Dark caves.", "'Cavern' is not one of"},
    {"location on an event set that does not exist", "mappoints.txt", "51 |",
     "51 | location | Crystal Caves | 808 | 106 | Crystal | 43 | - | Shining caves.", "43 is outside 0 to 42"},
    {"one confrontation twice on the map", "mappoints.txt", "60 |",
     "60 | confrontation | Aftermath | 862 | 118 | - | 8 | rival | Aia is defeated.", "confrontation 8 is already on line"},
    {"shop with a deity", "mappoints.txt", "21 |",
     "21 | shop | General Shop | 319 | 198 | - | 1 | rival | Basic needs.", "a shop has no deity"},
    {"point off the map picture", "mappoints.txt", "61 |",
     "61 | lab | Overgod's Lab | 1154 | 154 | - | - | - | New follower types.", "1154 is outside 0 to 1099"},
    {"missing map point", "mappoints.txt", "61 |", nullptr, "holds 61 rows; the game needs exactly 62"},
    {"fight out of the order the game calls them", "confrontations.txt", "1 |",
     "1 | tak | 4 | Evil | 11 | yes | Volcano | 30-40", "fight 1 is the one the game calls 'lindi'"},
    {"rival fight with an alignment of its own", "confrontations.txt", "0 |",
     "0 | amber_isle | rival | Evil | 7 | yes | Beach | 20-30", "the rival's alignment follows the player's"},
    {"battle on a background there is none of", "confrontations.txt", "9 |",
     "9 | boudri | 14 | Neutral | 39 | yes | Crystal | 80-90", "'Crystal' is not one of"},
    {"gold range backwards", "confrontations.txt", "2 |", "2 | tak | 4 | Evil | 11 | yes | Volcano | 40-30",
     "runs backwards"},
    {"rival without a team for one alignment", "confrontationteams.txt", "amber_isle | Good |", nullptr,
     "has no team for amber_isle against the Good rival"},
    {"opponent with a follower kind that does not exist", "confrontationteams.txt", "lindi |",
     "lindi | - | all to deity | Convert 1, Heal 2 | - | 35/8, 131/7", "131 is outside 0 to 130"},
    {"spell above its highest level", "confrontationteams.txt", "tak |",
     "tak | - | deity 12 | Convert 2, Shadow Chain 3 | - | 42/8", "Convert has at most level 1"},
    {"spell of no name", "confrontationteams.txt", "tak |", "tak | - | deity 12 | Convert 1, Fireball 3 | - | 42/8",
     "no spell is named 'Fireball'"},
    {"mana pool beyond the deity's mana", "confrontationteams.txt", "tak |",
     "tak | - | deity 30 | Convert 1 | - | 42/8", "30 is outside 0 to 21"},
    {"ranged weapon handed as melee to a member", "confrontationteams.txt", "ell |",
     "ell | - | followers 10 | Convert 1 | - | 60/15 m22", "22 is outside 0 to 20"},
    {"member armed beside an armed team", "confrontationteams.txt", "boudri |",
     "boudri | - | followers 20 | Convert 1 | 20/41 | 115/32 m2", "names a weapon of its own beside the team's"},
    {"seven followers", "confrontationteams.txt", "lindi |",
     "lindi | - | all to deity | Convert 1 | - | 20/8, 20/8, 20/8, 20/8, 20/8, 20/8, 20/8", "a team has 1 to 6 followers"},
    {"object from a tile that starts none", "thumbnails.txt", "Field | object |", "Field | object | Grass | 0 | -26",
     "starts no object of several cells"},
    {"path cut from a plain tile", "thumbnails.txt", "Field | path |", "Field | path | Grass | 32 | 0",
     "is cut from an autotile"},
    {"picture piece below the picture", "thumbnails.txt", "Bog | tile |", "Bog | tile | Tall Grass | 0 | 70",
     "lies wholly outside the picture"},
    {"picture tile of no name", "thumbnails.txt", "Beach | floor 3x2 |", "Beach | floor 3x2 | Beach Stand | 0 | 32",
     "no tile of tiles.txt is named 'Beach Stand'"},
    {"too few fields", "items.txt", "0 |", "0 | Apple | living | 5", "expected 5 fields"},
    {"wrong header", "tiles.txt", "id |", "id | name | layer | blocks | placement | link", "the header must be exactly"},
    {"table missing", "books.txt", nullptr, nullptr, "books.txt: cannot be read"},
};

// Holds no tables itself: the test body makes a new DataFixture, so each case starts from the
// shipped rows and none sees another's edit.
class DatacRefuses : public ::testing::TestWithParam<Breakage> {};

} // namespace

TEST_P(DatacRefuses, NamesTheProblemAndWritesNothing) {
    const Breakage& b = GetParam();
    datatest::DataFixture data;
    // linePrefix has to be asked first: the case that removes a table has a null newLine as well,
    // and would otherwise reach removeLine with a null prefix, from which no std::string can be
    // built.
    if (!b.linePrefix) data.removeTable(b.table);
    else if (b.newLine) data.replaceLine(b.table, b.linePrefix, b.newLine);
    else data.removeLine(b.table, b.linePrefix);
    // The exact 1 matters: a shell that cannot find datac gives 127 and a run that ends abnormally
    // gives -1, and neither is a refusal. When a prefix matches no row, the ASSERT in replaceLine
    // or removeLine leaves only that method, so the compile still runs on unchanged tables and
    // this check fails as well.
    EXPECT_EQ(data.compile(), 1) << b.what;
    // One edit may draw several complaints, so the fragment is searched for in the whole output,
    // which is printed when it is missing.
    EXPECT_NE(data.messages().find(b.expected), std::string::npos) << b.what << "\n" << data.messages();
    // The fixture names the output folder but does not create it, so its mere existence would show
    // that datac had begun to write.
    EXPECT_FALSE(std::filesystem::exists(data.output())) << b.what;
}

INSTANTIATE_TEST_SUITE_P(Tables, DatacRefuses, ::testing::ValuesIn(kBreakages),
                         [](const auto& info) { return test_names::fromWords(info.param.what); });

// The cases above rest on this one: if the unedited tables drew a complaint, a refusal there could
// come from that and not from the edit.
TEST(Datac, ShippedTablesCompileCleanly) {
    datatest::DataFixture data;
    EXPECT_EQ(data.compile(), 0) << data.messages();
    EXPECT_TRUE(data.messages().empty()) << data.messages();
    // These are names of compiled files, not of tables: enemybands.txt, for one, has no entry
    // under its own name. compiled() gives an empty array for a file that is not there, so a
    // length above 0 checks both that it was written and that it holds something.
    for (const char* name :
         {"skills", "spells", "followers", "equipment", "items", "books", "tiles", "events", "mappoints",
          "confrontations", "thumbnails"})
        EXPECT_GT(data.compiled(name).length(), 0u) << name;
}

// Both rows also stand in kBreakages, so each is known to be refused when it is the only one
// spoiled.
TEST(Datac, ReportsEveryProblemOfARunNotJustTheFirst) {
    datatest::DataFixture data;
    data.replaceLine("items.txt", "11 |", "11 | Soulstone | living | 120 | Revives.");
    data.replaceLine("tiles.txt", "46 |", "46 | Fire Vent | 0 | yes | plain | -");
    // Either edit alone would give this status; the two searches below are what shows that datac
    // went on after the first problem.
    EXPECT_EQ(data.compile(), 1);
    EXPECT_NE(data.messages().find("items.txt:"), std::string::npos) << data.messages();
    EXPECT_NE(data.messages().find("tiles.txt:"), std::string::npos) << data.messages();
}

// The shipped books have ids 0 to 29, so the added row takes 30, the next in order, and it names a
// skill that exists. The complaint looked for is about the total, which the shipped tables still
// keep within the limit.
TEST(Datac, OneRowTooManyOverflowsTheEventByte) {
    datatest::DataFixture data;
    data.appendLine("books.txt", "30 | Extra Primer | Kick | All | Martial | anyone | 40");
    EXPECT_EQ(data.compile(), 1);
    // A mistake in the added row itself would also give status 1, so the message has to name the
    // limit.
    EXPECT_NE(data.messages().find("event byte has room for 103"), std::string::npos) << data.messages();
}
