// Catalogues as start-up loads them through the manifest: a damaged or missing file
// stops the start with an error that names it, a whole one loads.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/FreshRun.h"
#include "kit/Assets.h"
#include "kit/Files.h"
#include "map/MapConfrontation.h"
#include "map/MapLocation.h"
#include "model/CatalogueError.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "shell/ShellStage.h"
#include "shell/TempFolder.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "world/Tile.h"

using shell_test::TempFolder;

namespace {

namespace fs = std::filesystem;

TEST(CatalogueLoad, ADamagedFileIsNamedInTheError) {
    TempFolder folder(true);
    Main::loadCatalogue("data/skills", &skill::Skill::init);
    kit::ByteArray whole = kit::Files::readBytes("data/spells");
    ASSERT_GT(whole.length(), 1u);
    Main::loadCatalogue("data/spells", &skill::Spell::init);
    const size_t count = skill::Spell::list.size();
    EXPECT_GT(count, 0u);

    fs::remove("data/spells");  // the link to the run folder's own
    whole.setLength(whole.length() - 1);
    kit::Files::writeBytes("data/spells", whole);
    try {
        Main::loadCatalogue("data/spells", &skill::Spell::init);
        ADD_FAILURE() << "a file cut short was read";
    } catch (const CatalogueError& e) {
        EXPECT_EQ(std::string(e.what()), "The data file \"data/spells\" is damaged: End of file was encountered.");
    }
}

TEST(CatalogueLoad, AMissingFileIsNamedInTheError) {
    TempFolder folder(true);
    fs::remove("data/spells");  // named by the manifest, but not there
    for (const char* id : {"data/spells", "data/none"}) {
        try {
            Main::loadCatalogue(id, &skill::Spell::init);
            ADD_FAILURE() << id << " was taken for an empty catalogue";
        } catch (const CatalogueError& e) {
            EXPECT_EQ(std::string(e.what()), "The data file \"" + std::string(id) + "\" is missing or cannot be read.");
        }
    }
}

// At the start a missing catalogue is not taken for an empty one: the error naming it
// leaves the frame (in the game, for the crash reporter), and nothing after it is loaded.
TEST(CatalogueLoad, AMissingCatalogueStopsTheStartNamingIt) {
    shell_test::ShellStage shell;
    fs::remove("data/spells");
    try {
        shell.toTitle();
        ADD_FAILURE() << "the title screen came without the spells";
    } catch (const CatalogueError& e) {
        EXPECT_EQ(std::string(e.what()), "The data file \"data/spells\" is missing or cannot be read.");
    }
    EXPECT_FALSE(Main::cataloguesLoaded);
    EXPECT_TRUE(FollowerType::list.empty()) << "the catalogues after it are not read";
}

// The fights and the location pictures name kinds, weapons, spells and tiles of the
// catalogues start-up loads before them: read before those, or cut short, they stop
// the start as a damaged catalogue does; a missing one leaves nothing, as a missing
// catalogue does.
TEST(CatalogueLoad, TheFightAndPictureTablesFailAsTheCataloguesDo) {
    struct Case {
        const char* id;
        void (*init)(kit::ByteArray&);
        void (*before)();     // the catalogues the table names
        const char* unread;   // the problem when they are not loaded
        bool (*empty)();
    };
    const Case cases[] = {
        {"data/confrontations", &map::MapConfrontation::initFights,
         [] {
             Main::loadCatalogue("data/skills", &skill::Skill::init);
             Main::loadCatalogue("data/spells", &skill::Spell::init);
             Main::loadCatalogue("data/followers", &FollowerType::init);
             Main::loadCatalogue("data/equipment", &Equipment::init);
         },
         "spell 0 is outside its catalogue", [] { return map::MapConfrontation::fights.empty(); }},
        {"data/thumbnails", &map::MapLocation::initThumbs,
         [] { Main::loadCatalogue("data/tiles", &world::Tile::init); }, "tile 0 is outside the tile table",
         [] { return map::MapLocation::thumb_pieces[0].empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TempFolder folder(true);
        FreshRun::reset();
        auto message = [&] {
            try {
                Main::loadCatalogue(c.id, c.init);
            } catch (const CatalogueError& e) {
                return std::string(e.what());
            }
            return std::string("read");
        };
        const std::string damaged = "The data file \"" + std::string(c.id) + "\" is damaged: ";
        EXPECT_EQ(message(), damaged + c.unread);
        c.before();
        EXPECT_EQ(message(), "read");
        EXPECT_FALSE(c.empty());

        kit::ByteArray whole = kit::Files::readBytes(c.id);
        fs::remove(c.id);
        whole.setLength(whole.length() - 1);
        kit::Files::writeBytes(c.id, whole);
        EXPECT_EQ(message(), damaged + "End of file was encountered.");
        EXPECT_FALSE(c.empty()) << "a damaged table keeps the one read before";

        fs::remove(c.id);
        EXPECT_EQ(message(), "The data file \"" + std::string(c.id) + "\" is missing or cannot be read.");
        EXPECT_FALSE(c.empty()) << "a missing table keeps the one read before";
    }
}

} // namespace
