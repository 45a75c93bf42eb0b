// The synthesized sounds in the run folder: every effect and piece of music the game
// plays is there, decodes, and has its volume in data/volume.xml.
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

#include "kit/Files.h"
#include "kit/Sound.h"
#include "kit/Xml.h"

namespace {

// The ids the game asks for by name.
const char* const kEffects[] = {"click", "drop", "buy", "travel", "battle_st", "chest", "holy", "ghost", "summon",
                                "charge", "water", "earthquake", "eat", "arrow", "earth", "sword", "physical",
                                "fire", "air", "dark", "eye", "elec", "poison", "ice", "magic", "song", "push"};
const char* const kMusic[] = {"Title", "GameOver", "Battle", "Boss", "Victory", "Victory_loop", "Defeat", "Map",
                              "Field", "Caves", "Ruins", "Beach", "Woods", "Bog", "Tomb", "Tundra", "Volcano",
                              "Sky", "Crystal", "Cutscene1", "Cutscene2", "Cutscene3", "Cutscene4", "Cutscene5",
                              "Cutscene6", "Cutscene7", "Cutscene8", "Cutscene9", "Cutscene10", "Cutscene11",
                              "Cutscene12", "Cutscene12_loop"};

std::string assetsFolder() {
    const char* fixtures = std::getenv("QUORVELD_TEST_FIXTURES");
    return std::string(fixtures ? fixtures : "tests/fixtures") + "/../../assets/sound";
}

std::set<std::string> musicList() {
    std::set<std::string> ids;
    std::istringstream in(kit::Files::readText(assetsFolder() + "/music.txt"));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') ids.insert(line);
    return ids;
}

} // namespace

TEST(SoundAssets, EverySoundTheGamePlaysDecodes) {
    if (!kit::Files::exists("sound/click.ogg")) GTEST_SKIP() << "sounds not built in this tree";
    for (const char* id : kEffects) {
        auto s = kit::Sound::fromFile(std::string("sound/") + id + ".ogg");
        EXPECT_TRUE(s->valid()) << id;
        EXPECT_GT(s->length(), 30) << id;
        EXPECT_LT(s->length(), 3000) << id << ": effects stay short";
    }
    for (const char* id : kMusic) {
        auto s = kit::Sound::fromFile(std::string("sound/") + id + ".ogg", true);
        EXPECT_TRUE(s->valid()) << id;
        EXPECT_GT(s->length(), 8000) << id << ": a piece, not a jingle";
    }
}

TEST(SoundAssets, MusicListAndVolumeTableCoverEveryId) {
    if (!kit::Files::exists("data/volume.xml")) GTEST_SKIP() << "sounds not built in this tree";
    std::set<std::string> music(std::begin(kMusic), std::end(kMusic));
    EXPECT_EQ(musicList(), music);
    auto root = kit::Xml::parseFirstElement(kit::Files::readText("data/volume.xml"));
    ASSERT_TRUE(root);
    std::set<std::string> named;
    for (const kit::Xml& v : root->children("volume")) {
        auto name = v.attribute("name");
        auto value = v.attribute("value");
        ASSERT_TRUE(name && value);
        named.insert(*name);
        int percent = std::stoi(*value);
        EXPECT_GE(percent, 1) << *name;
        EXPECT_LE(percent, 100) << *name;
    }
    for (const char* id : kEffects) EXPECT_TRUE(named.count(id)) << id;
    for (const char* id : kMusic) EXPECT_TRUE(named.count(id)) << id;
}
