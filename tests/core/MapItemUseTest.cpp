/*
 * Checks what using a story item on the map does to the story progress, the map points' flags and
 * the menu queued to open. Each test sets MapPoint::progress, uses an item by id through a bare
 * Item, then reads those statics back. SetUp resets the map points first, because that state is
 * static and outlives a test.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "cutscenes/Scene1.h"
#include "map/MapPoint.h"
#include "model/Deity.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"

using namespace core_test;

namespace {


constexpr int LETTER = 19, RELIC = 21;

class MapItemUseTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The catalogue stays loaded from test to test, so it is read once, while resetAll runs
        // before each test.
        if (map::MapPoint::list.empty()) Main::loadCatalogue("data/mappoints", &map::MapPoint::init);
        map::MapPoint::resetAll(0);
    }

    static bool use(int id) {
        Item it;
        it.id = id;
        return it.use(nullptr);
    }

    // The page of the dialogue box queued to open, or "" when none is.
    static std::string queuedText() {
        auto* box = dynamic_cast<ui::DialogBox*>(Main::open_menu.get());
        return box ? box->getText() : "";
    }
};

TEST_F(MapItemUseTest, LetterFollowsTheStory) {
    for (int step : {0, 3, 7}) {
        map::MapPoint::progress = step;
        EXPECT_TRUE(use(LETTER));
        EXPECT_EQ(Main::open_menu, nullptr);
        EXPECT_EQ(map::MapPoint::progress, step);
    }
    map::MapPoint::progress = 1;
    EXPECT_TRUE(use(LETTER));
    // The low four bits hold the step: the first use takes 1 to 2, the second 2 to 3.
    EXPECT_EQ(map::MapPoint::progress & 15, 2);
    EXPECT_EQ(queuedText().rfind("Dear " + Main::player->name + ",", 0), 0u);
    EXPECT_TRUE(use(LETTER));
    EXPECT_EQ(map::MapPoint::progress & 15, 3);
    // The letter's pages, then (once it has slid out) the player's own words.
    auto letter = std::dynamic_pointer_cast<ui::DialogBox>(Main::open_menu);
    ASSERT_NE(letter, nullptr);
    // onClose returns true once the last page is done; the cap of ten stops an endless letter from
    // hanging the test.
    for (int page = 0; page < 10 && !letter->onClose(); ++page) {}
    letter->onClose();
    auto words = std::dynamic_pointer_cast<ui::DialogBox>(Main::open_menu);
    ASSERT_NE(words, letter);
    EXPECT_EQ(words->getText().rfind("One day", 0), 0u);
    EXPECT_EQ(words->winHeight(), 66 + cutscenes::Scene1::MARGIN) << "a speaker's box, portrait above";
}

TEST_F(MapItemUseTest, ForbiddenMagicWaitsForItsTime) {
    map::MapPoint::progress = 8;
    EXPECT_FALSE(use(RELIC));
    EXPECT_EQ(queuedText().rfind("It wouldn't be wise", 0), 0u);
    EXPECT_EQ(map::MapPoint::getFlag(5) + map::MapPoint::getFlag(6), 0);
    map::MapPoint::progress = 9;
    // Id 22 sets flag 6 and shows point 45; point 44 staying hidden shows that the two relics are
    // told apart.
    EXPECT_TRUE(use(RELIC + 1));
    EXPECT_EQ(map::MapPoint::getFlag(6), 1);
    EXPECT_TRUE(map::MapPoint::list[45]->visible) << "the Underworld opens";
    EXPECT_FALSE(map::MapPoint::list[44]->visible);
}

}  // namespace
