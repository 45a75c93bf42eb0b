// Slot files that are no saved game of an ordinary size: FIFOs, devices, folders and
// files far larger than a save, met through the title's load screen and the pause menu's
// save screen. Nothing waits, nothing is read without bound, the rows say what they can,
// and the game and the other slots are untouched.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "HeapWatch.h"
#include "SavesFixture.h"
#include "kit/CompressedFile.h"
#include "kit/Files.h"
#include "model/CustomFollower.h"
#include "model/FollowerType.h"
#include "shell/MainMenu.h"
#include "tessary/LoadGame.h"
#include "tessary/SaveGame.h"
#include "tessary/SaveSlot.h"
#include "ui/ChoiceDialog.h"
#include "ui/Frame.h"

using test_heap::HeapWatch;

namespace saves_test {
namespace {

using ui::SaveSlot;

namespace fs = std::filesystem;

constexpr size_t MEMORY_LIMIT = 200 * HeapWatch::MB;
// What opening a screen reads besides slot files (its sounds) stays far below this.
constexpr uint64_t SCREEN_READ = 1u << 20;

struct OddSlotsTest : SavesTest {
    SaveSlot* slot(ui::SlotFolderList& list, const std::string& name) { return rowOf(list, name); }
    static std::string path(const std::string& slot) { return std::string(SAVES) + "/" + slot; }
    static void makeOddSlots() {
        fs::create_directories(SAVES);
        ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
        fs::create_symlink("/dev/zero", path("zero"));
        fs::create_directory(path("folder"));
        writeSlot("huge", "x");
        fs::resize_file(path("huge"), kit::ByteArray::MAX_INFLATED + 1);  // sparse: no disk
    }
};

const char* const ODD[] = {"fifo", "zero", "folder", "huge"};

TEST_F(OddSlotsTest, SlotsThatAreNoSavesShowAsDamagedAndCostNothing) {
    makeOddSlots();
    writeSlot("good", compressed(gameStream(4321)));
    const size_t kinds = FollowerType::list.size();
    const uint64_t read = kit::Files::bytesRead();
    HeapWatch heap;

    auto* saving = openSaveScreen();
    ASSERT_NE(saving, nullptr) << "the save screen opens";
    for (const char* name : ODD) {
        auto* r = slot(*saving, name);
        ASSERT_NE(r, nullptr) << name;
        EXPECT_FALSE(r->data) << name;
        EXPECT_EQ(linesOf(*r).front(), "CorruptedSaveFile") << name;
    }
    Main::closeAll();
    shell.headless->step(12);
    EXPECT_EQ(FollowerType::list.size(), kinds) << "the running game's kinds are back";

    Main::gold = 0;
    auto* loading = openLoadScreenFromTitle();
    ASSERT_NE(loading, nullptr) << "the load screen opens";
    EXPECT_LE(kit::Files::bytesRead() - read, 2 * (kit::CompressedFile::CHUNK + SCREEN_READ))
        << "twice the head of one small slot, and no byte of the others";
    for (const char* name : ODD) {
        auto* r = slot(*loading, name);
        ASSERT_NE(r, nullptr) << name;
        EXPECT_FALSE(r->data) << name;
        clickAt(*r, 150, 40);
        shell.headless->step(4);
        EXPECT_EQ(top<ui::LoadGame>(), loading) << name << " loads nothing";
    }
    EXPECT_EQ(Main::gold, 0);
    clickAt(*slot(*loading, "good"), 150, 40);
    shell.pastMosaic();
    EXPECT_EQ(Main::gold, 4321) << "the readable slot beside them loads";
    EXPECT_LT(heap.peakBytes(), MEMORY_LIMIT);
    struct stat st;
    ASSERT_EQ(::lstat(path("fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "nothing was written over the slots";
}

// A real save followed by tens of megabytes of zeros, twenty times over: each row reads
// its head and no more, and loading one reads its stream to its end and no further.
TEST_F(OddSlotsTest, LargeSlotsAreReadOnlyAsFarAsTheirSavedGames) {
    constexpr int SLOTS = 20;
    constexpr size_t PADDED = 60u << 20;
    std::string stream;
    for (int i = 0; i < SLOTS; ++i) {
        std::string name = "big" + std::to_string(i);
        stream = compressed(gameStream(1000 + i));
        writeSlot(name, stream);
        fs::resize_file(path(name), PADDED);  // sparse zeros after the save
    }
    const uint64_t read = kit::Files::bytesRead();
    HeapWatch heap;
    Main::gold = 0;
    auto* loading = openLoadScreenFromTitle();
    ASSERT_NE(loading, nullptr);
    EXPECT_LE(kit::Files::bytesRead() - read, SLOTS * kit::CompressedFile::CHUNK + SCREEN_READ) << "a chunk a row";
    for (int i = 0; i < SLOTS; ++i) {
        auto* r = slot(*loading, "big" + std::to_string(i));
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->data) << i;
        auto lines = linesOf(*r);
        EXPECT_NE(std::find(lines.begin(), lines.end(), Main::addCommas(1000 + i)), lines.end()) << "its gold";
    }
    EXPECT_LT(heap.peakBytes(), MEMORY_LIMIT);

    const uint64_t beforeLoad = kit::Files::bytesRead();
    clickAt(*slot(*loading, "big" + std::to_string(SLOTS - 1)), 150, 40);
    shell.pastMosaic();
    EXPECT_EQ(Main::gold, 1000 + SLOTS - 1);
    EXPECT_LE(kit::Files::bytesRead() - beforeLoad, stream.size() + kit::CompressedFile::CHUNK + SCREEN_READ);
    EXPECT_LT(heap.peakBytes(), MEMORY_LIMIT);
}

// A head with many designed kinds is longer than the first step of reading: the row
// reads on, in growing steps, until its head is whole, and no further.
TEST_F(OddSlotsTest, AHeadWithManyDesignedKindsIsReadInSteps) {
    constexpr int KINDS = 600;
    const size_t fixed = FollowerType::list.size();
    for (int i = 0; i < KINDS; ++i) {
        auto kind = std::make_shared<FollowerType>(*FollowerType::list.at(5));
        kind->id = static_cast<int>(FollowerType::list.size());
        kind->name = "Kind" + std::to_string(i);
        kind->desc = std::string(200, char('a' + i % 26));
        kind->image = CustomFollower(12 << 5, i);
        FollowerType::list.push_back(kind);
    }
    const std::string stream = compressed(gameStream(777));
    ASSERT_GT(Main::header_pos, 4 * 16 * 1024) << "a head longer than two steps";
    writeSlot("many", stream);
    fs::resize_file(path("many"), 60u << 20);
    ui::Frame::getBG();  // the picture a row is framed with, read once for every row
    const uint64_t read = kit::Files::bytesRead();
    SaveSlot row("many", nullptr);
    ASSERT_TRUE(row.data);
    EXPECT_EQ(int(row.data->position()), Main::header_pos);
    EXPECT_LE(kit::Files::bytesRead() - read, stream.size() + kit::CompressedFile::CHUNK);
    EXPECT_EQ(FollowerType::list.size(), fixed + KINDS) << "the running game's kinds are back";
}

} // namespace
} // namespace saves_test
