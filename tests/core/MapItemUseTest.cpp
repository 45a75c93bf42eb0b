#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "Item.h"
#include "placeholders/PlaceholderStoryServices.h"
#include "placeholders/PlaceholderWorldMap.h"

using namespace core_test;

namespace {

using Story = PlaceholderStoryServices;

constexpr int LETTER = 19, RELIC = 21;

class MapItemUseTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Story::resetAll();
        PlaceholderWorldMap::progress = 0;
    }
    void TearDown() override {
        Story::resetAll();
        CoreTest::TearDown();
    }

    static bool use(int id) {
        Item it;
        it.id = id;
        return it.use(nullptr);
    }
};

TEST_F(MapItemUseTest, LetterFollowsTheStory) {
    for (int step : {0, 3, 7}) {
        PlaceholderWorldMap::progress = step;
        EXPECT_TRUE(use(LETTER));
        EXPECT_TRUE(Story::dialogs.empty());
        EXPECT_EQ(PlaceholderWorldMap::progress, step);
    }
    PlaceholderWorldMap::progress = 1;
    EXPECT_TRUE(use(LETTER));
    EXPECT_EQ(PlaceholderWorldMap::progress & 15, 2);
    EXPECT_EQ(Story::dialogs.back().text.rfind("Dear $name,", 0), 0u);
    EXPECT_TRUE(use(LETTER));
    EXPECT_EQ(PlaceholderWorldMap::progress & 15, 3);
    ASSERT_TRUE(Story::dialogs.back().onClose);
    Story::dialogs.back().onClose();
    EXPECT_EQ(Story::dialogs.back().speaker, 3 * Main::player->gender + Main::player->alignment);
}

TEST_F(MapItemUseTest, ForbiddenMagicWaitsForItsTime) {
    PlaceholderWorldMap::progress = 8;
    EXPECT_FALSE(use(RELIC));
    EXPECT_EQ(Story::dialogs.size(), 1u);
    EXPECT_TRUE(Story::flags.empty());
    PlaceholderWorldMap::progress = 9;
    Story::worldMapOnScreen = true;
    EXPECT_TRUE(use(RELIC + 1));
    EXPECT_EQ(Story::flags[6], 1);
    EXPECT_EQ(Story::markers, std::vector<int>{45});
    EXPECT_EQ(Story::shakes.size(), 1u);
}

}  // namespace
