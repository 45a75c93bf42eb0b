// Writes the fuzz targets' seed corpora from the game's own writers: saved games of a
// new game and of a grown one, the designed kinds of the lab, the catalogue files of the
// build, a manifest, a settings file, and the online forms of the saved games and cookies.
//     fuzz_seeds <corpus folder>   (scripts/fuzz.sh seeds)
// Regression inputs found by fuzzing live beside these seeds, under names of their own.
#include <cstdio>
#include <string>
#include <vector>

#include "GameData.h"
#include "controller/SavedGame.h"
#include "kit/Files.h"
#include "kit/Manifest.h"
#include "kit/Random.h"
#include "kit/SettingsStore.h"
#include "model/Book.h"
#include "model/CustomFollower.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "tessary/SavePacket.h"

namespace {

std::string corpusRoot;

void put(const std::string& target, const std::string& name, const kit::ByteArray& bytes) {
    const std::string folder = corpusRoot + "/" + target;
    kit::Files::createDirectories(folder);
    kit::Files::writeBytes(folder + "/seed-" + name, bytes);
}

void put(const std::string& target, const std::string& name, const std::string& text) {
    put(target, name, kit::ByteArray(std::vector<uint8_t>(text.begin(), text.end())));
}

// Designed kinds as the lab makes them: a fixed kind's values under a new look, rated so
// that the reader accepts them.
std::vector<FollowerType::Ptr> designedKinds() {
    std::vector<FollowerType::Ptr> kinds;
    for (int base = 0; base < FollowerType::TOTAL && kinds.size() < 3; ++base) {
        auto k = std::make_shared<FollowerType>(*FollowerType::list[base]);
        k->id = FollowerType::TOTAL + static_cast<int>(kinds.size());
        k->name = "Design" + std::to_string(kinds.size());
        k->image = CustomFollower(0x1234 + base, 0x21 + static_cast<int>(kinds.size()));
        const int rating = k->computeDifficulty();
        if (rating < 2 || rating > 7) continue;
        k->difficulty = rating;
        k->rareness = 4 * rating;
        kinds.push_back(k);
    }
    return kinds;
}

struct Save {
    kit::ByteArray bytes;
    size_t headEnd;
};

// A play time whose float holds still while the stream is written (its step there is
// 1/32 s), so that a run writes the same seeds as the last.
constexpr double SEED_PLAY_TIME = 360000;
// The random source as a new game draws from it, seeded alike every run.
constexpr uint64_t SEED_RANDOM = 20261212;

// The running game's stream, read back once: a seed the reader refuses would only
// exercise its first check.
Save writeGame() {
    Main::loadTime = SEED_PLAY_TIME;
    Main::stTime = Main::getTime();
    kit::ByteArray bytes;
    const int headEnd = SavedGame::write(bytes);
    kit::ByteArray check = bytes;
    check.setPosition(0);
    SavedGame::read(check);
    return {bytes, static_cast<size_t>(headEnd)};
}

std::vector<Save> savedGames(const std::vector<FollowerType::Ptr>& designed) {
    std::vector<Save> saves;
    Main::newGame("Orla", 0, 1, 0);
    saves.push_back(writeGame());

    for (const auto& k : designed) FollowerType::list.push_back(k);
    auto follower = [](int kind, int level) {
        return std::make_shared<Follower>(Main::player, FollowerType::list.at(kind), level);
    };
    Main::player_team.push_back(follower(FollowerType::TOTAL, 5));
    Main::player_team.push_back(follower(12, 3));
    Main::player_reserves = {follower(7, 2)};
    Main::player_list = {follower(40, 1)};
    Main::gold = 123456;
    Main::item_list.assign(Item::list.size(), 1);
    Main::equipment_list.assign(Equipment::list.size(), 2);
    Main::book_list.assign(Book::list.size(), 1);
    for (const auto* list : {&Main::player_team, &Main::player_reserves, &Main::player_list})
        for (const auto& f : *list) Main::ownFollower(*f);
    saves.push_back(writeGame());
    return saves;
}

void writeSaveSeeds(const std::vector<Save>& saves) {
    kit::ByteArray listing;
    for (size_t i = 0; i < saves.size(); ++i) {
        const std::string n = std::to_string(i);
        put("SavedGame", n, saves[i].bytes);
        auto packet = tessary::SavePacket::pack(saves[i].bytes, saves[i].headEnd);
        if (!packet) continue;
        put("Packet", n, *packet);
        // A listing entry is a packet's length and compressed head.
        packet->setPosition(0);
        const size_t entry = 2 + static_cast<size_t>(packet->readShort());
        listing.writeBytes(*packet, 0, entry);
        put("Listing", n, listing);
        put("SlotRows", n, listing);
    }
}

void writeDesignedSeeds(const std::vector<FollowerType::Ptr>& designed) {
    kit::ByteArray all;
    for (const auto& k : designed) k->write(all);
    put("DesignedKinds", "all", all);
    kit::ByteArray one;
    designed.front()->write(one);
    put("DesignedKinds", "one", one);
}

void writeCatalogueSeeds() {
    // In the order the catalogue target's first byte picks them.
    const char* files[] = {"skills", "spells", "followers",      "equipment", "items",
                           "books",  "tiles",  "confrontations", "thumbnails"};
    for (uint8_t n = 0; n < std::size(files); ++n) {
        kit::ByteArray bytes;
        bytes.writeByte(n);
        bytes.writeBytes(fuzz::GameData::file(files[n]));
        put("Catalogues", files[n], bytes);
    }
}

void writeKitSeeds() {
    using kit::AssetType;
    put("Manifest", "assets",
        kit::Manifest::serialize({{"data/skills", "data/skills", AssetType::BINARY},
                                  {"img/core", "img/core.png", AssetType::IMAGE},
                                  {"music/title", "music/title.ogg", AssetType::MUSIC},
                                  {"snd/click", "snd/click.ogg", AssetType::SOUND},
                                  {"text/credits", "text/credits%20 & more.txt", AssetType::TEXT},
                                  {"img/core", "img/core.png", AssetType::IMAGE}}));
    put("Settings", "options",
        kit::SettingsStore::encode({{"musicVolume", 0.75},
                                    {"fullscreen", true},
                                    {"speed", 3},
                                    {"name", "Orla\tof the\nnorth \\ east\r"},
                                    {"cleared", kit::SettingValue()}}));
    // Cookie entries as the URL loader gives them, one a line.
    put("SessionCookie", "session", "theme=dark\nPHPSESSID=q3v9a1b2c3d4e5f6g7h8i9j0k1\n");
    put("SessionCookie", "last-wins", "PHPSESSID=first\nPHPSESSID=0a,1b-2c\nlang=en");
    // The game's own keys as the options window and the online client store them, whole
    // and with a damaged line and a value out of range.
    const std::string game = kit::SettingsStore::encode({{"battle_speed", 32},
                                                         {"bgm_vol", 0.4},
                                                         {"font_res", true},
                                                         {"fullscreen", false},
                                                         {"help", 7},
                                                         {"serialize", true},
                                                         {"sfx_vol", 1},
                                                         {"tessary_user", "Orla"}});
    put("SettingValues", "options", game);
    put("SettingValues", "damaged", game + "help\tq\t1\nbattle_speed\tn\t1e308\nbgm_vol\tn\t0.");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    corpusRoot = argv[1];
    kit::Random::seed(SEED_RANDOM);
    fuzz::GameData::restore();
    const auto designed = designedKinds();
    writeDesignedSeeds(designed);
    writeSaveSeeds(savedGames(designed));
    writeCatalogueSeeds();
    writeKitSeeds();
    std::printf("seeds written to %s\n", argv[1]);
    return 0;
}
