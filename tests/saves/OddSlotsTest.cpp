// Slot files that are no saved game of an ordinary size: FIFOs, devices, folders and
// files far larger than a save, met through the title's load screen and the pause menu's
// save screen. Nothing waits, nothing is read without bound, the rows say what they can,
// and the game and the other slots are untouched.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "HeapWatch.h"
#include "SavesFixture.h"
#include "controller/GameOver.h"
#include "kit/CompressedFile.h"
#include "kit/Files.h"
#include "model/CustomFollower.h"
#include "model/FollowerType.h"
#include "shell/MainMenu.h"
#include "shell/SlotReading.h"
#include "transition/Mosaic.h"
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

// Slots that inflate to tens of megabytes, or hold as many bytes after a save, are read
// a step a frame when the player loads them, from the load screen or as the autosave the
// game-over screen goes back to: no frame reads or inflates more than two steps' worth
// (counted, not timed), and the game is loaded or refused as it was before.
struct LargeSlotLoadTest : OddSlotsTest {
    static constexpr int MARK = 4321;
    static constexpr size_t BOUND = kit::ByteArray::MAX_INFLATED;
    // The most one frame may take: a few megabytes read and inflated (a step, one more on
    // the click's own frame, about twice each for a stream found broken part-way), never
    // the 64 MB a hostile slot holds.
    static constexpr uint64_t A_FRAME = 18u << 20;
    static constexpr int MOST_FRAMES = 200;

    struct Case {
        const char* what;
        std::function<void(const std::string& slot, const std::string& game)> make;
        bool loads;
    };
    static std::vector<Case> cases() {
        return {
            {"a save with zeros inflating to just under the bound",
             [](const std::string& slot, const std::string& game) {
                 writeSlot(slot, compressed(kit::ByteArray::fromString(game + std::string(BOUND - 1 - game.size(), '\0'))));
             },
             true},
            {"a plain save and zeros to the bound",
             [](const std::string& slot, const std::string& game) {
                 writeSlot(slot, game);
                 fs::resize_file(path(slot), BOUND);  // sparse: no disk
             },
             true},
            {"a save with zeros inflating past the bound",
             [](const std::string& slot, const std::string& game) {
                 writeSlot(slot, compressed(kit::ByteArray::fromString(game + std::string(BOUND + 1, '\0'))));
             },
             false},
        };
    }
    static uint64_t work() { return kit::ByteArray::inflatedOnThisThread() + kit::Files::bytesRead(); }

    // Runs `act` and then frames until `done`, each of them within A_FRAME; answers the
    // frames it took, or MOST_FRAMES.
    int framesUntil(const std::function<void()>& act, const std::function<bool()>& done) {
        uint64_t before = work();
        act();
        EXPECT_LE(work() - before, A_FRAME) << "as it starts";
        before = work();
        int frames = 0;
        for (; frames < MOST_FRAMES && !done(); ++frames) {
            shell.headless->step();
            EXPECT_LE(work() - before, A_FRAME) << "frame " << frames;
            before = work();
        }
        return frames;
    }
};

TEST_F(LargeSlotLoadTest, FromTheLoadScreenAStepAFrame) {
    const std::string game = gameStream(MARK).toString();
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Main::SAVES_DIR);
        c.make("large", game);
        Main::gold = 0;
        auto* loading = openLoadScreenFromTitle();
        ASSERT_NE(loading, nullptr);
        auto* row = slot(*loading, "large");
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->data) << "its head reads";
        const int frames = framesUntil([&] { shell.clickAt(*row, 150, 40); },
                                       [&] { return top<ui::LoadGame>() != loading || !message().empty(); });
        EXPECT_GT(frames, 1) << "read over frames";
        EXPECT_LT(frames, MOST_FRAMES);
        shell.pastMosaic();
        EXPECT_EQ(Main::gold, c.loads ? MARK : 0);
        if (!c.loads) EXPECT_EQ(message(), "Corrupted Save File");
        Main::closeAll();
        shell.headless->step(12);
    }
}

// The player who closes the load screen while a large slot is being read loads nothing,
// even when the reading would end before the screen has slid away.
TEST_F(LargeSlotLoadTest, ClosingTheScreenStopsTheReading) {
    const std::string game = gameStream(MARK).toString();
    writeSlot("large", compressed(kit::ByteArray::fromString(game + std::string(3 * SlotReading::STEP, '\0'))));
    Main::gold = 0;
    auto* loading = openLoadScreenFromTitle();
    ASSERT_NE(loading, nullptr);
    auto* row = slot(*loading, "large");
    ASSERT_NE(row, nullptr);
    shell.clickAt(*row, 150, 40);
    shell.escape();
    shell.headless->step(MOST_FRAMES);
    EXPECT_EQ(Main::gold, 0);
    EXPECT_NE(dynamic_cast<MainMenu*>(Main::instance->getView()), nullptr) << "still the title";
    EXPECT_TRUE(Main::menus.empty());
}

TEST_F(LargeSlotLoadTest, AsTheCheckpointOfALostGameAStepAFrame) {
    const std::string game = gameStream(MARK).toString();
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Main::SAVES_DIR);
        c.make(Main::AUTOSAVE, game);
        Main::gold = 0;
        Main::showGameOver();
        shell.headless->step(transition::Mosaic::FRAMES);
        auto* over = dynamic_cast<GameOver*>(Main::instance->getView());
        ASSERT_NE(over, nullptr);
        const int frames = framesUntil([&] { shell.headless->click(160, 112); },
                                       [&] { return Main::instance->getView() != over; });
        EXPECT_GT(frames, 1) << "read over frames";
        EXPECT_LT(frames, MOST_FRAMES);
        shell.pastMosaic();
        EXPECT_EQ(Main::gold, c.loads ? MARK : 0);
        if (c.loads) EXPECT_TRUE(Main::isMap());
        else EXPECT_NE(dynamic_cast<MainMenu*>(Main::instance->getView()), nullptr) << "the title, with no checkpoint";
    }
}

} // namespace
} // namespace saves_test
