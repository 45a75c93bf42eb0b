// The synthesized sounds in the run folder, checked per id through the manifest: every effect
// of assets/sound/effects.txt is listed as a SOUND and every track of tracks.txt as MUSIC,
// each decodes with a length fit for its use, and each has its volume in data/volume.xml.
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "kit/Files.h"
#include "kit/Sound.h"
#include "kit/Xml.h"
#include "media/ManifestReader.h"
#include "sound/SoundSources.h"

namespace {

// The ids the game plays by name: every one must be in the manifest with its type.
const char* const kEffects[] = {"click", "drop", "buy", "travel", "battle_st", "chest", "holy", "ghost", "summon",
                                "charge", "water", "earthquake", "eat", "arrow", "earth", "sword", "physical",
                                "fire", "air", "dark", "eye", "elec", "poison", "ice", "magic", "song", "push"};
const char* const kMusic[] = {"Title", "GameOver", "Battle", "Boss", "Victory", "Victory_loop", "Defeat", "Map",
                              "Field", "Caves", "Ruins", "Beach", "Woods", "Bog", "Tomb", "Tundra", "Volcano",
                              "Sky", "Crystal", "Cutscene1", "Cutscene2", "Cutscene3", "Cutscene4", "Cutscene5",
                              "Cutscene6", "Cutscene7", "Cutscene8", "Cutscene9", "Cutscene10", "Cutscene11",
                              "Cutscene12", "Cutscene12_loop"};

// The ids a recipe file defines: the word after each line's leading keyword ("effect", "track").
std::set<std::string> recipeIds(const std::string& file, const std::string& keyword) {
    std::set<std::string> ids;
    std::ifstream in(sound_test::soundSources() / file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream ls(line);
        std::string head, id;
        if (ls >> head >> id && head == keyword) ids.insert(id);
    }
    return ids;
}

class SoundAssets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kit::Files::exists("manifest"));
        for (auto& r : media_test::ManifestReader(kit::Files::readText("manifest")).readAll())
            if (r.id.rfind("sound/", 0) == 0) sounds[r.id.substr(6, r.id.size() - 10)] = r.type;
        effects = recipeIds("effects.txt", "effect");
        tracks = recipeIds("tracks.txt", "track");
        ASSERT_FALSE(effects.empty());
        ASSERT_FALSE(tracks.empty());
    }

    std::map<std::string, std::string> sounds;  // id -> manifest type
    std::set<std::string> effects, tracks;
};

} // namespace

TEST_F(SoundAssets, EffectsAreListedAsSoundAndTracksAsMusic) {
    for (const std::string& id : effects) {
        ASSERT_TRUE(sounds.count(id)) << "effect " << id << " is not in the manifest";
        EXPECT_EQ(sounds[id], "SOUND") << id;
    }
    for (const std::string& id : tracks) {
        ASSERT_TRUE(sounds.count(id)) << "track " << id << " is not in the manifest";
        EXPECT_EQ(sounds[id], "MUSIC") << id;
    }
    for (const auto& [id, type] : sounds) EXPECT_TRUE(effects.count(id) || tracks.count(id)) << id << " has no recipe";
}

TEST_F(SoundAssets, EverySoundTheGamePlaysByNameIsListedWithItsType) {
    for (const char* id : kEffects) EXPECT_EQ(sounds[id], "SOUND") << id;
    for (const char* id : kMusic) EXPECT_EQ(sounds[id], "MUSIC") << id;
}

TEST_F(SoundAssets, EveryListedSoundDecodesAtALengthFitForItsUse) {
    for (const auto& [id, type] : sounds) {
        bool music = type == "MUSIC";
        auto s = kit::Sound::fromFile("sound/" + id + ".ogg", music);
        EXPECT_TRUE(s->valid()) << id;
        if (music) {
            EXPECT_GT(s->length(), 8000) << id << ": a piece, not a jingle";
        } else {
            EXPECT_GT(s->length(), 30) << id;
            EXPECT_LT(s->length(), 3000) << id << ": effects stay short";
        }
    }
}

TEST_F(SoundAssets, EveryListedSoundHasAVolume) {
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
    for (const auto& [id, type] : sounds) EXPECT_TRUE(named.count(id)) << id;
}
