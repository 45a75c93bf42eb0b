#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "TempFolder.h"
#include "controller/SavedGame.h"
#include "core/CoreFixture.h"
#include "kit/CrashReporter.h"
#include "kit/Files.h"
#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "model/Book.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "ui/Window.h"

using shell_test::TempFolder;

namespace fs = std::filesystem;

namespace {

using core_test::CoreTest;

// A small game: a designed kind, a team of two (one of the designed kind), a reserve,
// an owned follower, counts (one above 127) and a bestiary.
struct SaveStreamTest : CoreTest {
    TempFolder folder;

    void SetUp() override {
        CoreTest::SetUp();
        Item::list.assign(31, Item{});
        Book::list.assign(4, Book{});
        auto designed = core_test::makeKind(131, "Gloam", {core_test::STRIKE, core_test::SHOOT, core_test::EVADE,
                                                            core_test::FIREBALL});
        designed->image = CustomFollower(0x1234, 0x21);
        // A designed kind passes its check only when its rating matches its values.
        designed->difficulty = designed->computeDifficulty();
        designed->rareness = 4 * designed->difficulty;
        FollowerType::list.push_back(designed);
        Main::player->name = "Orla";
        Main::gold = 1234;
        Main::loadTime = 100;
        Main::stTime = Main::getTime();
        auto f = [](int kind, int level) { return std::make_shared<Follower>(Main::player, FollowerType::list[kind], level); };
        Main::player_team = {f(12, 3), f(131, 5)};
        Main::player_team[0]->name = "Brisk";
        Main::player_reserves = {f(7, 2)};
        Main::player_list = {f(40, 1)};
        Main::item_list.assign(31, 0);
        Main::item_list[0] = 2;
        Main::item_list[6] = 200;
        Main::equipment_list.assign(22, 1);
        Main::book_list.assign(4, 0);
        Main::known_follower = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4};
        for (const auto* list : {&Main::player_team, &Main::player_reserves, &Main::player_list})
            for (const auto& follower : *list) Main::ownFollower(*follower);
        map::MapRenderer::mapX = 33;
        map::MapRenderer::mapY = 44;
        map::MapPoint::progress = 0x35;
        Main::menus.clear();
        Main::open_menu.reset();
    }

    static kit::ByteArray saved() {
        kit::ByteArray b;
        Main::save(b);
        b.setPosition(0);
        return b;
    }
};

// The offsets of the records in a stream, read back with the stream's own layout.
std::vector<size_t> recordBoundaries(kit::ByteArray bytes) {
    std::vector<size_t> at;
    bytes.setPosition(0);
    bytes.readShort();
    bytes.readFloat();
    bytes.readFloat();
    at.push_back(bytes.position());
    if (bytes.readUnsignedByte() != 255) {
        bytes.readShort();
        bytes.readShort();
    }
    at.push_back(bytes.position());
    Deity::read(bytes, 15);
    at.push_back(bytes.position());
    bytes.readInt();
    bytes.readFloat();
    at.push_back(bytes.position());
    int kinds = bytes.readShort();
    for (int i = 0; i < kinds; ++i) {
        auto k = FollowerType::read(bytes, 131 + i);
        at.push_back(bytes.position());
    }
    for (int list = 0; list < 3; ++list) {
        int n = list < 2 ? bytes.readByte() : bytes.readShort();
        at.push_back(bytes.position());
        for (int i = 0; i < n; ++i) {
            Follower::read(bytes, Main::player);
            at.push_back(bytes.position());
        }
    }
    at.push_back(bytes.position() + 31);
    at.push_back(bytes.position() + 31 + 22);
    at.push_back(bytes.position() + 31 + 22 + 4);
    at.push_back(bytes.length() - 5);  // the locations count
    at.push_back(bytes.length() - 4);  // the story progress
    return at;
}

// A stream as a game of the given version wrote it: no location byte before 15, a
// shorter deity record with one hotbar and followers without hit points before 15,
// follower bonuses as floats in 12, and five item counts fewer before 15. It holds
// one follower of kind 12 and counts item i as i + 1.
kit::ByteArray streamOfVersion(int version) {
    kit::ByteArray b;
    b.writeShort(version);
    b.writeFloat(12.5f);
    b.writeFloat(-3);
    if (version >= 15) {
        b.writeByte(255);  // not in an area
        Main::player->write(b);
    } else {
        b.writeUTF("Ro");
        b.writeByte(1);         // gender
        b.writeInt(35);         // experience: level 5
        b.writeByte(FollowerType::GOOD);
        b.writeByte(8);         // the deity's own mana pool
        b.writeByte(2);         // one hotbar: [0, -1]
        b.writeShort(0);
        b.writeShort(-1);
    }
    b.writeInt(4321);
    b.writeFloat(60);
    b.writeShort(0);  // designed kinds
    b.writeByte(1);   // team
    b.writeUTF("Tam");
    b.writeShort(12);
    if (version >= 15) {
        b.writeDouble(3.5);
        b.writeByte(0);
    }
    for (int v : {0xFE, 0, 0, 0xFE, 21, 0}) b.writeByte(v);  // one melee and one ranged weapon
    b.writeInt(0);
    for (int i = 0; i < 4; ++i) version == 12 ? b.writeFloat(0) : b.writeShort(0);
    b.writeByte(1);
    b.writeShort(core_test::STRIKE);
    b.writeByte(15);
    b.writeByte(0);   // reserves
    b.writeShort(0);  // owned
    size_t items = Item::list.size() - (version >= 15 ? 0 : 5);
    for (size_t i = 0; i < items; ++i) b.writeByte(static_cast<int>(i) + 1);
    for (size_t i = 0; i < Equipment::list.size(); ++i) b.writeByte(1);
    for (size_t i = 0; i < Book::list.size(); ++i) b.writeByte(0);
    b.writeShort(3);
    for (int v : {1, 0, 2}) b.writeByte(v);
    b.writeByte(0);  // stored locations
    b.writeInt(7);   // story progress
    b.setPosition(0);
    return b;
}

} // namespace

TEST_F(SaveStreamTest, EveryVersionFrom12To15IsRead) {
    for (int version : {12, 13, 14, 15}) {
        SCOPED_TRACE("version " + std::to_string(version));
        kit::ByteArray bytes = streamOfVersion(version);
        Main::item_list.assign(31, 9);
        Main::player_team.clear();
        ASSERT_TRUE(Main::load(bytes));
        EXPECT_EQ(bytes.bytesAvailable(), 0u) << "the whole stream is read, and no more";
        EXPECT_EQ(Follower::saveVer, 15);
        EXPECT_EQ(map::MapRenderer::mapX, 12.5);
        EXPECT_EQ(map::MapRenderer::mapY, -3);
        EXPECT_EQ(Main::gold, 4321);
        EXPECT_EQ(map::MapPoint::progress, 7);
        if (version < 15) {
            EXPECT_EQ(Main::player->name, "Ro");
            EXPECT_EQ(Main::player->level, 5);
            EXPECT_EQ(Main::player->hotbar1, (std::vector<int32_t>{0, -1}));
        }
        ASSERT_EQ(Main::player_team.size(), 1u);
        const Follower& f = *Main::player_team[0];
        EXPECT_EQ(f.name, "Tam");
        EXPECT_EQ(f.type->id, 12);
        EXPECT_EQ(f.owner, Main::player);
        EXPECT_EQ(f.hp(), version < 15 ? f.max_hp() : 3.5) << "older games start at full health";
        EXPECT_EQ(Main::getOwnFollower(12), 1);
        EXPECT_EQ(Main::getKnownFollower(2), 2);

        // Items added since an older version start at 0.
        ASSERT_EQ(Main::item_list.size(), 31u);
        for (int i = 0; i < 31; ++i) {
            int stored = i < (version < 15 ? 26 : 31) ? i + 1 : 0;
            EXPECT_EQ(Main::item_list[i], stored) << "item " << i;
        }
        EXPECT_EQ(Main::equipment_list, std::vector<int>(22, 1));
    }
}

TEST_F(SaveStreamTest, RoundTripRestoresTheGame) {
    kit::ByteArray bytes = saved();
    EXPECT_GT(Main::header_pos, 0);
    auto oldTeam = Main::player_team;
    Main::resetGame();
    FollowerType::list.resize(131);
    ASSERT_TRUE(Main::load(bytes));
    EXPECT_EQ(Main::player->name, "Orla");
    EXPECT_EQ(Main::gold, 1234);
    ASSERT_EQ(Main::player_team.size(), 2u);
    EXPECT_EQ(Main::player_team[0]->name, "Brisk");
    EXPECT_EQ(Main::player_team[0]->level, oldTeam[0]->level);
    EXPECT_EQ(Main::player_team[1]->type->id, 131);
    EXPECT_EQ(Main::player_team[0]->owner, Main::player);
    ASSERT_EQ(FollowerType::list.size(), 132u);
    EXPECT_EQ(FollowerType::list[131]->image->bottom, 0x1234);
    EXPECT_EQ(FollowerType::list[131]->hp, 10) << "the designed kind passed its check";
    EXPECT_EQ(Main::player_reserves.size(), 1u);
    EXPECT_EQ(Main::player_list.size(), 1u);
    EXPECT_EQ(Main::item_list[6], 200) << "a count above 127 comes back whole";
    EXPECT_EQ(Main::item_list.size(), 31u);
    EXPECT_EQ(Main::getKnownFollower(12), 4);
    EXPECT_EQ(Main::getOwnFollower(12), 1);
    EXPECT_EQ(Main::getOwnFollower(131), 1);
    EXPECT_EQ(Main::getOwnFollower(40), 1);
    EXPECT_NEAR(Main::getPlayTime(), 100, 5);
    EXPECT_EQ(map::MapRenderer::mapX, 33);
    EXPECT_EQ(map::MapPoint::progress, 0x35);
    EXPECT_EQ(Follower::saveVer, 15);

    // Saving the loaded game gives the same stream, but for the play time.
    kit::ByteArray again = saved();
    ASSERT_EQ(again.length(), bytes.length());
    std::vector<size_t> differ;
    for (size_t i = 0; i < bytes.length(); ++i)
        if (bytes[i] != again[i]) differ.push_back(i);
    if (!differ.empty()) {
        EXPECT_LT(differ.back() - differ.front(), 4u);
    }
}

// A weapon the catalogue does not hold is saved as -1; the game reads its own save
// back with an empty entry in its place instead of refusing it.
TEST_F(SaveStreamTest, AWeaponOutsideTheCatalogueDoesNotSpoilTheSave) {
    auto& brisk = *Main::player_team[0];
    brisk.addMeleeWeapon(std::make_shared<Equipment>());
    const size_t weapons = brisk.melee.size();
    kit::ByteArray bytes = saved();
    Main::player_team.clear();
    ASSERT_TRUE(Main::load(bytes));
    ASSERT_EQ(Main::player_team.size(), 2u);
    const auto& melee = Main::player_team[0]->melee;
    ASSERT_EQ(melee.size(), weapons);
    EXPECT_EQ(melee.back(), nullptr);
    EXPECT_EQ(melee.front(), Equipment::list[0]);
    EXPECT_EQ(Main::player_team[0]->sel_melee, static_cast<int32_t>(weapons - 1));
}

// The version is checked on its own: a stream of a real game, readable in every other
// way, is refused for the version alone above 15 and below 12.
TEST_F(SaveStreamTest, OnlyVersions12To15AreRead) {
    for (int version : {11, 12, 13, 14, 15, 16}) {
        kit::ByteArray bytes = streamOfVersion(version == 16 ? 15 : version == 11 ? 12 : version);
        bytes.writeShort(version);
        bytes.setPosition(0);
        bool known = version >= 12 && version <= 15;
        try {
            SavedGame::read(bytes);
            EXPECT_TRUE(known) << "version " << version << " was read";
        } catch (const CorruptSaveError& e) {
            EXPECT_FALSE(known) << e.what();
            EXPECT_EQ(std::string(e.what()), "Unknown saved-game version " + std::to_string(version));
        }
    }
}

TEST_F(SaveStreamTest, TheHeadEndsAfterTheTeamAndCountsAreBytes) {
    Main::player_team.clear();
    Main::item_list[3] = 300;
    Main::item_list[4] = -2;
    kit::ByteArray bytes = saved();
    auto at = recordBoundaries(bytes);
    // version, scroll, location, deity, gold + time, designed kind, team count: the head ends there.
    EXPECT_EQ(static_cast<size_t>(Main::header_pos), at[5]);
    ASSERT_TRUE(Main::load(bytes));
    EXPECT_EQ(Main::item_list[3], 255) << "kept at the largest count a byte holds";
    EXPECT_EQ(Main::item_list[4], 0);
}

TEST_F(SaveStreamTest, DamagedStreamsAreRefusedAndChangeNothing) {
    kit::ByteArray good = saved();
    auto boundaries = recordBoundaries(good);
    // A follower of a kind the catalogue does not hold.
    auto& brisk = *Main::player_team[0];
    auto kept = brisk.type;
    brisk.type = brisk.orig_type = core_test::makeKind(500, "Stray", {core_test::STRIKE});
    kit::ByteArray strayKind = saved();
    brisk.type = brisk.orig_type = kept;
    // More followers in the active team than a battle fields (six are still read).
    auto team = Main::player_team;
    while (Main::player_team.size() < 6) Main::player_team.push_back(Main::player_team[0]);
    kit::ByteArray six = saved();
    Main::player_team.push_back(Main::player_team[0]);
    kit::ByteArray crowded = saved();
    Main::player_team = team;
    // Another game is running when the damaged streams are offered.
    Main::gold = 77;
    auto kinds = FollowerType::list;
    auto items = Main::item_list;

    auto refused = [&](kit::ByteArray bytes, const std::string& what) {
        bytes.setPosition(0);
        Main::menus.clear();
        Main::open_menu.reset();
        EXPECT_FALSE(Main::load(bytes)) << what;
        EXPECT_EQ(Main::gold, 77) << what;
        EXPECT_EQ(Main::player_team, team) << what;
        EXPECT_EQ(FollowerType::list, kinds) << what;
        EXPECT_EQ(Main::item_list, items) << what;
        EXPECT_EQ(Follower::saveVer, 15) << what;
        auto* message = dynamic_cast<ui::DialogBox*>(Main::open_menu.get());
        ASSERT_NE(message, nullptr) << what;
        EXPECT_EQ(message->getText(), "Corrupted Save File") << what;
    };
    for (size_t cut : boundaries) {
        kit::ByteArray b = good;
        b.setLength(cut - 1);
        refused(b, "cut just before the record at " + std::to_string(cut));
        b = good;
        b.setLength(cut + 1);
        refused(b, "cut one byte into the record at " + std::to_string(cut));
    }
    for (int version : {11, 16, 0, -1}) {
        kit::ByteArray b = good;
        b.setPosition(0);
        b.writeShort(version);
        refused(b, "version " + std::to_string(version));
    }
    kit::ByteArray junk = good;
    junk.compress();
    junk[junk.length() / 2] ^= 0x55;
    Main::uncompress(junk);
    refused(junk, "damaged zlib");
    refused(strayKind, "a follower of a kind outside the catalogue");
    refused(crowded, "seven followers in the active team");
    refused(kit::ByteArray::fromString("plain text, not a saved game"), "not zlib");
    refused(kit::ByteArray(), "empty");
    six.setPosition(0);
    EXPECT_TRUE(Main::load(six));
    EXPECT_EQ(Main::player_team.size(), 6u);
}

TEST_F(SaveStreamTest, EveryShorterStreamIsRefused) {
    kit::ByteArray good = saved();
    for (size_t n = 0; n < good.length(); n += 1) {
        kit::ByteArray b = good;
        b.setLength(n);
        EXPECT_THROW(SavedGame::read(b), CorruptSaveError) << n;
    }
    EXPECT_EQ(FollowerType::list.size(), 132u);
}

TEST_F(SaveStreamTest, AutosaveWritesTheSlotAndLoadsBack) {
    ASSERT_TRUE(Main::autosave());
    ASSERT_TRUE(Main::saveExists("autosave"));
    kit::ByteArray bytes = Main::loadFile("autosave");
    Main::uncompress(bytes);
    Main::gold = 5;
    ASSERT_TRUE(Main::load(bytes));
    EXPECT_EQ(Main::gold, 1234);
}

TEST_F(SaveStreamTest, AFailedAutosaveShowsAMessageAndTheGameGoesOn) {
    kit::Files::failNextWriteAfter(10);  // the disk fills up part-way
    EXPECT_FALSE(Main::autosave());
    EXPECT_FALSE(Main::saveExists("autosave"));
    ASSERT_NE(dynamic_cast<ui::DialogBox*>(Main::open_menu.get()), nullptr);
    EXPECT_EQ(Main::gold, 1234);
}

// The crash report carries the autosave file, still compressed, as "currentsave.sav";
// with no autosave it carries none.
using SaveStreamDeathTest = SaveStreamTest;

TEST_F(SaveStreamDeathTest, TheCrashReportCarriesTheAutosave) {
    for (bool withAutosave : {true, false}) {
        SCOPED_TRACE(withAutosave ? "with an autosave" : "without an autosave");
        fs::remove_all("saves");
        fs::remove_all("log");
        if (withAutosave) {
            ASSERT_TRUE(Main::autosave());
        }
        EXPECT_EXIT(
            {
                kit::CrashReporter::install("Quorveld_", &Main::setData);
                kit::CrashReporter::instance()->crash("Out of cheese");
            },
            ::testing::ExitedWithCode(1), "");
        ASSERT_TRUE(fs::is_directory("log/errors"));
        std::vector<fs::path> reports(fs::directory_iterator("log/errors"), fs::directory_iterator{});
        ASSERT_EQ(reports.size(), 1u);
        fs::path attached = reports[0] / "currentsave.sav";
        ASSERT_EQ(fs::exists(attached), withAutosave);
        if (!withAutosave) continue;
        std::ifstream in(attached, std::ios::binary);
        std::vector<uint8_t> content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(content, Main::loadFile("autosave").bytes());
    }
}
