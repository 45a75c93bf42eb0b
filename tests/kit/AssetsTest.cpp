/*
 * Checks how assets are found, read, cached and refused, against real files in a temporary folder.
 * Each test writes a manifest, sound or damaged, and then asks either a library of its own or the
 * static Assets front, which reaches the library registered as "default". The manifest has to be
 * written before the library is made over the folder. The registered libraries and the log sink
 * are shared by the whole process, so the fixture resets them before and after each test, and the
 * captured lines show which requests complain.
 */
#include "kit/Assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "TempFolder.h"
#include "kit/BitmapData.h"
#include "kit/Files.h"
#include "kit/Manifest.h"
#include "kit/Sound.h"

using kit::AssetLibrary;
using kit::Assets;
using kit::AssetType;
using kit_test::TempFolder;

namespace {

// A run folder with a manifest and the files it names, registered as "default".
class AssetFolder : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::reset();
        // The sink keeps a pointer to this fixture, so TearDown() has to take it out again before
        // the fixture is gone.
        Assets::setLogSink([this](const std::string& line) { log.push_back(line); });
        kit::Files::createDirectories(dir / "data");
        kit::Files::createDirectories(dir / "sound");
        // Width and height differ, so a picture read with its sides swapped would be noticed.
        kit::BitmapData::create(2, 3, true, 0xFF00FF00)->savePng(dir / "data/core.png");
        kit::Files::writeText(dir / "data/items", "items v1");
        kit::Files::writeText(dir / "data/volume.xml", "<v/>");
        // The sounds need no real audio: the tests compare the objects and their music flag and
        // never play them.
        kit::Files::writeText(dir / "sound/hit.ogg", "not really ogg");
        kit::Files::writeText(dir / "sound/title.ogg", "not really ogg");
    }
    void TearDown() override {
        Assets::reset();
        Assets::setLogSink({});
    }
    void writeManifest(const std::vector<kit::AssetData>& records) {
        kit::Files::writeText(dir / "manifest", kit::Manifest::serialize(records));
    }
    // Ids without a library name in front go to "default", which is why the tests can ask for
    // plain "data/items".
    void useLibrary() { Assets::registerLibrary("default", std::make_shared<AssetLibrary>(dir.path())); }

    TempFolder dir;
    std::vector<std::string> log;
    // Six records for five ids. The first record of "data/items" points to a file that is never
    // written, so a library that kept it could not read the item.
    const std::vector<kit::AssetData> standard = {
        {"data/core.png", "data/core.png", AssetType::IMAGE},
        {"data/items", "data/old-items", AssetType::TEXT},
        {"data/items", "data/items", AssetType::BINARY},  // the later record wins
        {"data/volume.xml", "data/volume.xml", AssetType::TEXT},
        {"sound/hit.ogg", "sound/hit.ogg", AssetType::SOUND},
        {"sound/title.ogg", "sound/title.ogg", AssetType::MUSIC},
    };
};

} // namespace

TEST_F(AssetFolder, ExistsByType) {
    writeManifest(standard);
    AssetLibrary lib(dir.path());
    // The table holds four rules: no type asked accepts any asset, BINARY accepts every type,
    // SOUND and MUSIC accept each other, and otherwise the type must match exactly.
    struct Case {
        const char* id;
        std::optional<AssetType> asked;
        bool exists;
    } cases[] = {
        {"data/core.png", AssetType::IMAGE, true},  {"data/core.png", AssetType::TEXT, false},
        {"data/core.png", AssetType::BINARY, true}, {"data/core.png", std::nullopt, true},
        {"data/items", AssetType::TEXT, false},     {"data/items", AssetType::BINARY, true},
        {"sound/hit.ogg", AssetType::SOUND, true},  {"sound/hit.ogg", AssetType::MUSIC, true},
        {"sound/title.ogg", AssetType::SOUND, true}, {"sound/title.ogg", AssetType::MUSIC, true},
        {"sound/title.ogg", AssetType::IMAGE, false}, {"data/missing", AssetType::BINARY, false},
        {"data/missing", std::nullopt, false},
    };
    for (const auto& c : cases) EXPECT_EQ(lib.exists(c.id, c.asked), c.exists) << c.id;
    EXPECT_EQ(lib.size(), 5u);
    // The path comes from the later record, not "data/old-items" from the first.
    EXPECT_EQ(lib.getPath("data/items"), "data/items");
    // Asking whether an asset exists is no failed request, so even the missing ids leave the log
    // empty.
    EXPECT_TRUE(log.empty());
}

TEST_F(AssetFolder, ImagesAndSoundsAreCachedBytesAndTextsReadAnew) {
    writeManifest(standard);
    useLibrary();
    auto image = Assets::getBitmapData("data/core.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 2);
    // Compares pointers: the second request must give the very same bitmap, not an equal one.
    EXPECT_EQ(Assets::getBitmapData("data/core.png"), image);
    EXPECT_EQ(Assets::getSound("sound/hit.ogg"), Assets::getSound("sound/hit.ogg"));
    EXPECT_EQ(Assets::getBytes("data/items")->toString(), "items v1");
    // The file changes between two reads of the same id; a cached answer would still say "items
    // v1".
    kit::Files::writeText(dir / "data/items", "items v2");
    EXPECT_EQ(Assets::getBytes("data/items")->toString(), "items v2");
    EXPECT_EQ(Assets::getText("data/volume.xml"), "<v/>");
    EXPECT_TRUE(Assets::getBytes("data/core.png"));  // bytes accept every type
    EXPECT_TRUE(log.empty());
}

TEST_F(AssetFolder, TheMusicFlagFollowsTheType) {
    writeManifest(standard);
    AssetLibrary lib(dir.path());
    EXPECT_FALSE(lib.getSound("sound/hit.ogg")->isMusic());
    EXPECT_TRUE(lib.getSound("sound/title.ogg")->isMusic());
    // The same id was just given as a plain sound, so this shows that getMusic() marks its answer
    // as music whatever the manifest says and whatever was asked before.
    EXPECT_TRUE(lib.getMusic("sound/hit.ogg")->isMusic());
}

TEST_F(AssetFolder, RequestsThatCannotBeAnsweredLogAndGiveNone) {
    writeManifest(standard);
    useLibrary();
    EXPECT_FALSE(Assets::getBitmapData("data/nothing.png"));
    EXPECT_FALSE(Assets::getText("data/items"));  // BINARY is not TEXT
    EXPECT_FALSE(Assets::getSound("data/core.png"));
    // The part before the colon names the library, and none is registered under that name.
    EXPECT_FALSE(Assets::getBytes("other:data/items"));
    // Has to stop the test on a wrong count, since the lines are then read by index. The wording
    // follows the call: BitmapData, String or Sound.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], "[Assets] There is no BitmapData asset with an ID of \"data/nothing.png\"");
    EXPECT_EQ(log[1], "[Assets] There is no String asset with an ID of \"data/items\"");
    EXPECT_EQ(log[2], "[Assets] There is no Sound asset with an ID of \"data/core.png\"");
    EXPECT_EQ(log[3], "[Assets] There is no asset library named \"other\"");
}

TEST_F(AssetFolder, MissingEmptyAndDamagedManifests) {
    {
        AssetLibrary lib(dir.path());  // no manifest
        EXPECT_EQ(lib.size(), 0u);
        EXPECT_EQ(log, std::vector<std::string>{"Warning: Could not load asset manifest"});
    }
    // Cleared so that the next check sees only what the empty manifest causes.
    log.clear();
    // An empty manifest is valid and just names nothing, so unlike a missing one it gives no
    // warning.
    kit::Files::writeText(dir / "manifest", "");
    EXPECT_EQ(AssetLibrary(dir.path()).size(), 0u);
    EXPECT_TRUE(log.empty());
    // Cut off after 150 characters. Nothing read before the cut is kept: the library is as empty
    // as without a manifest, and the warning is the same.
    kit::Files::writeText(dir / "manifest", kit::Manifest::serialize(standard).substr(0, 150));
    EXPECT_EQ(AssetLibrary(dir.path()).size(), 0u);
    EXPECT_EQ(log, std::vector<std::string>{"Warning: Could not load asset manifest"});
}

// A file the manifest names but that cannot be had is an error of its own, naming the
// id and the file, not a quiet none; nothing of it is cached, so a mended file is read.
TEST_F(AssetFolder, AFileTheManifestNamesButCannotBeReadThrowsNamingIt) {
    writeManifest(standard);
    useLibrary();
    // The damage is done after the library is registered, so the ids are still known and only the
    // files behind them fail.
    kit::Files::writeText(dir / "data/core.png", "no picture");
    std::filesystem::remove(dir / "data/items");
    std::filesystem::remove(dir / "data/volume.xml");
    // The path exists again but is a folder, so a mere test for existence would not catch this
    // case.
    kit::Files::createDirectories(dir / "data/volume.xml");
    struct Case {
        const char* what;
        std::function<void()> ask;
        const char* id;
    } cases[] = {
        {"a damaged picture", [] { Assets::getBitmapData("data/core.png"); }, "data/core.png"},
        {"a missing file", [] { Assets::getBytes("data/items"); }, "data/items"},
        {"a folder in a text's place", [] { Assets::getText("data/volume.xml"); }, "data/volume.xml"},
    };
    for (const auto& c : cases) {
        try {
            c.ask();
            // Reached only if the request returned instead of throwing; the loop then goes on, so
            // every case is reported.
            ADD_FAILURE() << c.what << " gave an answer";
        } catch (const kit::AssetError& e) {
            EXPECT_EQ(e.id(), c.id) << c.what;
            EXPECT_EQ(e.file(), dir / c.id) << c.what;
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.id + "\""), std::string::npos) << c.what;
        }
    }
    // An unknown id logs and gives none, while a known id with a bad file throws and logs nothing.
    EXPECT_TRUE(log.empty()) << "the error says it all";

    // The same id failed above; that it now gives a picture shows the failure was not remembered.
    kit::BitmapData::create(2, 3, true, 0xFF00FF00)->savePng(dir / "data/core.png");
    auto image = Assets::getBitmapData("data/core.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->height(), 3);
}
