// Catalogues as start-up loads them through the manifest: a damaged or missing file
// stops the start with an error that names it, a whole one loads.
#include <gtest/gtest.h>

#include <filesystem>

#include "CatalogueError.h"
#include "Main.h"
#include "kit/Assets.h"
#include "kit/Files.h"
#include "shell/TempFolder.h"
#include "skill/Skill.h"
#include "skill/Spell.h"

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

} // namespace
