// A saves folder of a hundred thousand slots (one saved game under every name, linked so
// that the test costs no disk): the load and save screens open, scroll to their far end
// and save and load there, building a few rows a frame and holding the memory of a few
// screens of them, however many slots there are.
#include <unistd.h>

#include <filesystem>

#include "HeapWatch.h"
#include "SavesFixture.h"
#include "kit/CompressedFile.h"
#include "kit/Files.h"
#include "shell/SlotOrder.h"
#include "tessary/LoadGame.h"
#include "tessary/SaveGame.h"
#include "tessary/SlotFolderList.h"

using test_heap::HeapWatch;

namespace saves_test {
namespace {

namespace fs = std::filesystem;
using ui::SaveSlot;
using ui::SlotFolderList;

constexpr int SLOTS = 100000;
constexpr size_t MEMORY_LIMIT = 200 * HeapWatch::MB;
// The rows of the view and of KEEP_SCREENS screens each side of it, and one more each side
// for rows the edges cut.
constexpr size_t MOST_ROWS = (2 * SlotFolderList::KEEP_SCREENS + 1) * ui::ScrollList::MAX_HEIGHT / SaveSlot::SLOT_HEIGHT + 4;
constexpr int GLIDE_FRAMES = 80;

struct ManySlotsTest : SavesTest {
    static std::string name(int k) {
        char n[16];
        std::snprintf(n, sizeof n, "save%03d", k);
        return n;
    }
    // save001 ... save100000, each the game saved with this gold (a file of its own every
    // LINKS_A_FILE names, the most links a file system may allow one file).
    void writeSlots(int gold) {
        constexpr int LINKS_A_FILE = 50000;
        const std::string game = compressed(gameStream(gold));
        std::string source;
        for (int k = 1; k <= SLOTS; ++k) {
            const std::string path = std::string(Main::SAVES_DIR) + "/" + name(k);
            if ((k - 1) % LINKS_A_FILE == 0) {
                writeSlot(name(k), game);
                source = path;
            } else {
                ASSERT_EQ(::link(source.c_str(), path.c_str()), 0) << path;
            }
        }
    }
    // Steps frames, checking each builds no more than a few rows and keeps no more than
    // a few screens of them.
    void stepWatched(SlotFolderList& list, int frames) {
        for (int i = 0; i < frames; ++i) {
            const uint64_t read = kit::Files::bytesRead();
            shell.headless->step();
            EXPECT_LE(kit::Files::bytesRead() - read, tessary::SlotList::ROWS_PER_FRAME * kit::CompressedFile::CHUNK);
            EXPECT_LE(list.builtRows(), MOST_ROWS);
        }
    }
    // Steps watched frames until the folder is listed, as many as its size asks for: a
    // step does one piece of the work at the least (a chunk read; a run sorted, a piece of
    // one of the five merge passes or of the names put in order).
    void awaitListed(SlotFolderList& list) {
        constexpr int MOST_FRAMES = SLOTS / SaveSlots::ENTRIES_A_CHUNK + 8 * SLOTS / SlotOrder::KEYS_A_PIECE + 2;
        for (int i = 0; i < MOST_FRAMES && !list.listed(); ++i) stepWatched(list, 1);
        ASSERT_TRUE(list.listed());
        EXPECT_EQ(list.slotNames().size(), size_t(SLOTS));
    }
    // One drag of the pointer up the list by `far` pixels, then the frames of the glide.
    void fling(SlotFolderList& list, double far) {
        auto from = list.localToGlobal({150, 60});
        shell.headless->mouseDown(from.x, from.y);
        shell.headless->mouseMove(from.x, from.y - far);
        shell.headless->mouseUp(from.x, from.y - far);
        stepWatched(list, GLIDE_FRAMES);
    }
    // The built row of a slot, or none.
    static SaveSlot* row(SlotFolderList& list, const std::string& slot) {
        for (int i = 0; i < list.content().numChildren(); ++i)
            if (auto* r = dynamic_cast<SaveSlot*>(list.content().getChildAt(i)); r && r->_name == slot) return r;
        return nullptr;
    }
};

TEST_F(ManySlotsTest, TheLoadScreenShowsAndLoadsTheLastOfAHundredThousandSlots) {
    writeSlots(4321);
    HeapWatch heap;
    Main::gold = 0;
    auto* loading = openLoadScreenFromTitle();
    ASSERT_NE(loading, nullptr) << "the screen opens while the folder is still being listed";
    ASSERT_NO_FATAL_FAILURE(awaitListed(*loading));
    stepWatched(*loading, 4);
    const std::string firstListed = loading->slotNames().front(), lastListed = loading->slotNames().back();
    ASSERT_NE(row(*loading, firstListed), nullptr) << "the rows in view are built";
    EXPECT_TRUE(row(*loading, firstListed)->data);

    fling(*loading, 1e7);
    EXPECT_EQ(row(*loading, firstListed), nullptr) << "the rows far out of view are let go";
    SaveSlot* last = row(*loading, lastListed);
    ASSERT_NE(last, nullptr) << "the rows at the list's end are built";
    ASSERT_TRUE(last->data);
    EXPECT_LT(heap.peakBytes(), MEMORY_LIMIT);

    clickAt(*last, 150, 40);
    shell.pastMosaic();
    EXPECT_EQ(Main::gold, 4321) << "the last slot loads";
    EXPECT_LT(heap.peakBytes(), MEMORY_LIMIT);
}

// "New Save Slot" chosen while the folder is still being listed saves once it is, under
// the first number no slot has.
TEST_F(ManySlotsTest, TheSaveScreenWritesTheNextNewSlotAfterAHundredThousand) {
    writeSlots(10);
    HeapWatch heap;
    auto* saving = openSaveScreen();
    ASSERT_NE(saving, nullptr);
    ASSERT_NO_FATAL_FAILURE(awaitListed(*saving));
    fling(*saving, 1e7);
    ASSERT_NE(row(*saving, saving->slotNames().back()), nullptr);
    EXPECT_LT(heap.peakBytes(), MEMORY_LIMIT);
    Main::closeAll();
    shell.headless->step(12);

    // Chosen on the screen's first frame (by its handler: a click would wait for the screen
    // to slide in, and a fast machine lists the folder meanwhile).
    auto again = std::make_shared<ui::SaveGame>(SaveSlots::ofFolder());
    ASSERT_FALSE(again->listed()) << "a hundred thousand slots take more than a step";
    Main::openMenuLater(again);
    shell.headless->step();
    gameStream(77);
    again->checkSave(*dynamic_cast<SaveSlot*>(again->content().getChildAt(0)));  // "New Save Slot"
    EXPECT_EQ(message(), "") << "nothing is saved before the folder is listed";
    ASSERT_NO_FATAL_FAILURE(awaitListed(*again));
    EXPECT_EQ(message(), "Game Successfully Saved!");
    SaveSlot written(name(SLOTS + 1), nullptr);
    EXPECT_TRUE(written.data) << "the first number not taken";
    EXPECT_LT(heap.peakBytes(), MEMORY_LIMIT);
}

} // namespace
} // namespace saves_test
