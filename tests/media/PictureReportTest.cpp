// How the media tool draws the named pictures of the core sheet, read from its report: every
// weapon, item, skill and spell-only picture comes from a row of icons.txt that its name
// matches, and the follower kinds look like what their names say.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "FixturesFolder.h"
#include "media/CatalogueCounts.h"
#include "media/MediaToolRun.h"

namespace fs = std::filesystem;
using media_test::CatalogueCounts;
using media_test::ToolRun;

namespace {

struct Line {
  std::string section, name;
  int id = -1;
  std::vector<std::string> fields;  // what follows the name
};

class PictureReport : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fs::path assets = test_fixtures::sourceRoot() / "assets";
    fs::path out = fs::temp_directory_path() / ("quorveld-picture-report-" + std::to_string(getpid()) + ".txt");
    run = ToolRun::of(assets.string() + " . --report " + out.string());
    std::ifstream in(out);
    for (std::string text; std::getline(in, text);) {
      std::istringstream ls(text);
      Line l;
      std::string id;
      std::getline(ls, l.section, '\t');
      std::getline(ls, id, '\t');
      std::getline(ls, l.name, '\t');
      l.id = std::stoi(id);
      for (std::string f; std::getline(ls, f, '\t');) l.fields.push_back(f);
      lines.push_back(l);
    }
    fs::remove(out);
  }

  static std::vector<Line> of(const std::string& section) {
    std::vector<Line> out;
    for (const Line& l : lines)
      if (l.section == section) out.push_back(l);
    return out;
  }
  static const Line* named(const std::string& section, const std::string& name) {
    for (const Line& l : lines)
      if (l.section == section && l.name == name) return &l;
    return nullptr;
  }

  static inline ToolRun run;
  static inline std::vector<Line> lines;
};

bool hasFeature(const Line& kind, const std::string& f) { return ("," + kind.fields[4] + ",").find("," + f + ",") != std::string::npos; }

}  // namespace

TEST_F(PictureReport, EveryIconComesFromARowItsNameMatches) {
  ASSERT_EQ(run.status, 0) << run.output;
  CatalogueCounts n = CatalogueCounts::load();
  const std::map<std::string, int> counts = {{"weapon", n.weapons}, {"item", n.items}, {"skill", n.skills}, {"spell picture", 13}};
  for (const auto& [section, count] : counts) {
    auto list = of(section);
    EXPECT_EQ(int(list.size()), count) << section;
    for (const Line& l : list) {
      ASSERT_EQ(l.fields.size(), 4u) << section << " " << l.id;
      EXPECT_NE(l.name, "-") << section << " " << l.id << " has no name (a spell picture no spell shows?)";
      EXPECT_NE(l.fields[0], "-") << section << " " << l.id << " '" << l.name << "' is drawn by no row";
    }
  }
}

TEST_F(PictureReport, NamesThatHideOtherWordsGetTheirOwnSymbol) {
  // Each of these once matched a keyword inside a longer word, or fell back to a picture
  // chosen by its id.
  const struct {
    const char* section;
    const char* name;
    const char* symbol;
  } cases[] = {
      {"item", "Grape", "grapes"},        {"item", "Strawberry", "strawberry"},  {"item", "Lantern", "lantern"},
      {"item", "Mana Charge", "crystal"}, {"item", "Heavy Charge", "crystals"},  {"item", "Pizza", "pizza"},
      {"item", "Banana", "banana"},       {"item", "Apricot", "fruit"},          {"item", "Pear", "pear"},
      {"item", "Arcanum", "crystal"},     {"weapon", "Throwing Knives", "knives"}, {"weapon", "Harpoon", "harpoon"},
      {"weapon", "Venom Darts", "darts"}, {"weapon", "Flamberge", "flamberge"},  {"skill", "Shoot", "bow"},
      {"skill", "Gore", "horns"},         {"spell picture", "Paralyze", "hand"}, {"spell picture", "Doom", "hourglass"},
  };
  for (const auto& c : cases) {
    const Line* l = named(c.section, c.name);
    ASSERT_NE(l, nullptr) << c.name;
    EXPECT_EQ(l->fields[1], c.symbol) << c.name << " (row '" << l->fields[0] << "')";
  }
}

TEST_F(PictureReport, EveryKindIsDrawnFromItsOwnNameOrId) {
  auto kinds = of("kind");
  EXPECT_EQ(int(kinds.size()), CatalogueCounts::load().kinds);
  for (const Line& k : kinds) {
    const std::string& entry = k.fields[0];
    EXPECT_TRUE(entry.rfind("word ", 0) == 0 || entry.rfind("id ", 0) == 0)
        << k.name << " is drawn only from its damage type (" << entry << ")";
  }
}

// A follower of these kinds fights with "Bare Hands", as its window and the battle log
// say, until it is given a weapon: its picture holds none either.
TEST_F(PictureReport, KindsThatFightBareHandedHoldNoWeapon) {
  const char* const weapons[] = {"sword", "axe", "spear", "staff", "bow", "hammer", "club", "trident", "scythe", "dagger", "wand"};
  for (const char* name : {"Farmhand", "Reef Merfolk", "Gnoll Scrapper"}) {
    const Line* k = named("kind", name);
    ASSERT_NE(k, nullptr) << name;
    for (const char* w : weapons) EXPECT_FALSE(hasFeature(*k, w)) << name << " is drawn with a " << w;
  }
}

TEST_F(PictureReport, KindsAreDrawnAsWhatTheirNamesSay) {
  // Undead, brutes and trolls are humanoid in shape but not in human skin.
  for (const char* name : {"Zombie", "Bone Soldier", "Sand Mummy", "Tusked Raider", "Tusked Guard", "Cave Troll", "Frost Ogre"}) {
    const Line* k = named("kind", name);
    ASSERT_NE(k, nullptr) << name;
    EXPECT_NE(k->fields[2], "skin") << name;
    EXPECT_FALSE(hasFeature(*k, "skin")) << name;
  }
  const struct {
    const char* name;
    const char* plan;
    const char* feature;  // or empty
  } shapes[] = {
      {"Bone Soldier", "humanoid", "skeleton"}, {"Sand Mummy", "humanoid", "wraps"}, {"Tusked Raider", "humanoid", "tusks"},
      {"Mimic Chest", "mimic", ""},             {"Bone Dragon", "dragon", "skeleton"}, {"Fire Drake", "dragon", ""},
      {"Giant Bogfrog", "frog", ""},            {"Reef Merfolk", "humanoid", "fishtail"},
      // Animals the general beast, insect, bird or slime drew as another animal (a hare
      // as a deer, a beetle as an ant, a squirrel as a fox).
      {"Meadow Hare", "hare", ""},              {"Acorn Squirrel", "squirrel", ""},   {"Rust Beetle", "beetle", ""},
      {"Fire Beetle", "beetle", ""},            {"Shard Beetle", "beetle", ""},       {"Wild Boar", "boar", ""},
      {"Horned Ox", "ox", ""},                  {"Giant Mole", "mole", ""},           {"Sheep", "sheep", ""},
      {"Thunder Ram", "sheep", "horns"},        {"Snow Owl", "owl", ""},              {"Nightmare", "horse", ""},
      {"Magma Slug", "slug", ""},               {"Shock Eel", "serpent", "fins"},     {"Scarecrow", "humanoid", "pole"},
  };
  for (const auto& s : shapes) {
    const Line* k = named("kind", s.name);
    ASSERT_NE(k, nullptr) << s.name;
    EXPECT_EQ(k->fields[1], s.plan) << s.name;
    if (*s.feature) {
      EXPECT_TRUE(hasFeature(*k, s.feature)) << s.name << " lacks " << s.feature;
    }
  }
}

// Kinds a player meets side by side in the same woods must not pass for one another: the
// Glade Archer and the Woods Poacher, both hooded bowmen, differ in their garb's colour and
// in what else they wear.
TEST_F(PictureReport, HoodedBowmenOfTheWoodsAreDrawnApart) {
  const Line* archer = named("kind", "Glade Archer");
  const Line* poacher = named("kind", "Woods Poacher");
  ASSERT_NE(archer, nullptr);
  ASSERT_NE(poacher, nullptr);
  auto family = [](const std::string& colour) {
    const std::string shades[] = {"dark", "light"};
    std::string c = colour;
    for (const auto& s : shades)
      if (c.rfind(s, 0) == 0) c = c.substr(s.size());
    return c;
  };
  EXPECT_NE(family(archer->fields[3]), family(poacher->fields[3])) << "the same colour but for its shade";
  EXPECT_NE(archer->fields[4], poacher->fields[4]) << "the same garb and weapon";
}
