/*
 * Exercises the save slots as real files: which names are accepted, how slots are listed, and what
 * is left on disk when a write fails or is cut off. Paths such as "saves" are relative to the
 * working directory, so each test that touches the disk creates its TempFolder before anything
 * else. Slot failures are expected as SaveError, while a missing data file gives an empty
 * optional. The compression and play time tests work in memory alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"
#include "kit/Files.h"
#include "shell/Main.h"

using shell_test::TempFolder;

namespace fs = std::filesystem;

namespace {
kit::ByteArray bytesOf(std::string_view s) { return kit::ByteArray::fromString(s); }

// Sets the file's age outright, so the order does not hang on how fast the slots were written or
// how fine the clock is.
void touch(const std::string& slot, int secondsAgo) {
    fs::last_write_time(fs::path("saves") / slot, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
}
} // namespace

TEST(SaveFiles, SlotsOfTheSameTimeKeepTheFolderListingOrder) {
    TempFolder tmp;
    // Enough slots that an unstable sort would mix them; every third is newer.
    auto same = fs::file_time_type::clock::now() - std::chrono::seconds(60);
    for (int i = 0; i < 24; ++i) {
        std::string slot = "slot" + std::to_string(i);
        Main::saveFile(slot, bytesOf("x"));
        // Slots 0, 3, up to 21 get the later time, which makes 8 newer and 16 older ones. The base
        // time is taken once, so the ties are exact.
        fs::last_write_time(fs::path("saves") / slot, i % 3 == 0 ? same + std::chrono::seconds(30) : same);
    }
    std::vector<std::string> newer, older;
    // The standard leaves directory order unspecified, so the expected order is read from the
    // folder itself and not assumed from the numbers.
    for (const auto& entry : fs::directory_iterator("saves")) {
        std::string name = entry.path().filename().string();
        (std::stoi(name.substr(4)) % 3 == 0 ? newer : older).push_back(name);
    }
    std::vector<std::string> expected = newer;
    expected.insert(expected.end(), older.begin(), older.end());
    EXPECT_EQ(Main::listSaves(), expected);
    // Neither 1 nor 2 is a multiple of 3, so both slots carry the same time.
    EXPECT_EQ(Main::compareDate("slot1", "slot2"), 0);
}

TEST(SaveFiles, SlotsAreCreatedReadBackAndListedNewestFirst) {
    TempFolder tmp;
    EXPECT_TRUE(Main::listSaves().empty());
    EXPECT_FALSE(Main::saveExists("autosave"));
    Main::saveFile("first", bytesOf("one"));
    Main::saveFile("autosave", bytesOf("auto"));
    Main::saveFile("third", bytesOf("three"));
    touch("first", 30);
    touch("autosave", 20);
    touch("third", 10);
    EXPECT_EQ(Main::listSaves(), (std::vector<std::string>{"third", "autosave", "first"}));
    // -1 means that the first slot is the newer one and sorts ahead.
    EXPECT_EQ(Main::compareDate("third", "first"), -1);
    EXPECT_EQ(Main::compareDate("first", "third"), 1);
    EXPECT_EQ(Main::loadFile("autosave").toString(), "auto");
    EXPECT_TRUE(Main::saveExists("first"));
    Main::saveFile("first", bytesOf("replaced"));
    EXPECT_EQ(Main::loadFile("first").toString(), "replaced");
    // Rewriting gives the slot the current time, which puts it ahead of "third" at ten seconds
    // old.
    EXPECT_EQ(Main::listSaves().front(), "first");
}

TEST(SaveFiles, SlotNamesCannotLeaveTheSavesFolder) {
    TempFolder tmp;
    for (std::string bad : std::vector<std::string>{"", ".", "..", "../escape", "a/b", "a\\b", "x..y", "tab\tname", "nl\n"}) {
        EXPECT_FALSE(Main::isValidSlotName(bad)) << bad;
        EXPECT_THROW(Main::saveFile(bad, bytesOf("x")), SaveError) << bad;
        EXPECT_THROW(Main::loadFile(bad), SaveError) << bad;
        // Asking about a bad name is answered with false, where saving and loading throw.
        EXPECT_FALSE(Main::saveExists(bad));
    }
    // From inside "saves", "../escape" would land here in the working folder.
    EXPECT_FALSE(fs::exists("escape"));
    EXPECT_TRUE(Main::isValidSlotName("My Game 2"));
    EXPECT_TRUE(Main::isValidSlotName("Zoë"));
}

// A write that stops half-way (a full disk, a crash) leaves the slot as it was, and
// leaves nothing behind that could be taken for a slot.
TEST(SaveFiles, AWriteThatFailsHalfWayKeepsThePreviousSlotWhole) {
    TempFolder tmp;
    kit::ByteArray old;
    for (int i = 0; i < 4000; ++i) old.writeInt(i);
    Main::saveFile("slot", old);
    kit::ByteArray replacement;
    for (int i = 0; i < 4000; ++i) replacement.writeInt(-i);
    // 4000 ints of 4 bytes make 16000 bytes, so the write breaks off after 8000.
    kit::Files::failNextWriteAfter(replacement.length() / 2);
    EXPECT_THROW(Main::saveFile("slot", replacement), SaveError);
    EXPECT_EQ(Main::loadFile("slot"), old);
    // A single entry means that the failed write left no partial file beside the slot.
    EXPECT_EQ(std::distance(fs::directory_iterator("saves"), fs::directory_iterator()), 1);
    Main::saveFile("slot", replacement);  // the fault was for one write only
    EXPECT_EQ(Main::loadFile("slot"), replacement);
}

TEST(SaveFiles, LeftoverTemporaryFilesAreNotSlots) {
    TempFolder tmp;
    Main::saveFile("slot", bytesOf("x"));
    std::ofstream("saves/.other.123-0.kit-tmp") << "half";
    EXPECT_EQ(Main::listSaves(), std::vector<std::string>{"slot"});
    EXPECT_FALSE(Main::isValidSlotName(".other.123-0.kit-tmp"));
}

// A slot file larger than any save could inflate to is refused without being read.
TEST(SaveFiles, AnOversizedSlotIsRefusedUnread) {
    TempFolder tmp;
    Main::saveFile("huge", bytesOf("x"));
    // One byte past the limit is enough to be refused.
    fs::resize_file("saves/huge", kit::ByteArray::MAX_INFLATED + 1);  // sparse: costs no disk
    EXPECT_THROW(Main::loadFile("huge"), SaveError);
}

TEST(SaveFiles, MissingFilesAndDataFolder) {
    TempFolder tmp;
    EXPECT_THROW(Main::loadFile("nothing"), SaveError);
    EXPECT_FALSE(Main::loadData("custom_followers").has_value());
    Main::saveData("custom_followers", bytesOf("kinds"));  // creates ./data
    ASSERT_TRUE(Main::loadData("custom_followers").has_value());
    EXPECT_EQ(Main::loadData("custom_followers")->toString(), "kinds");
    EXPECT_EQ(Main::getDir("saves"), "./saves");
}

TEST(SaveFiles, CompressionRoundTripsAndBadBytesStayAsTheyAre) {
    kit::ByteArray b;
    for (int i = 0; i < 500; ++i) b.writeShort(i);
    kit::ByteArray original = b;
    Main::compress(b);
    EXPECT_NE(b, original);
    Main::uncompress(b);
    EXPECT_EQ(b, original);
    // The position is back at the start, so the caller can read the inflated bytes straight away.
    EXPECT_EQ(b.position(), 0u);
    kit::ByteArray junk = bytesOf("not zlib at all");
    Main::uncompress(junk);
    EXPECT_EQ(junk.toString(), "not zlib at all");
}

TEST(SaveFiles, PlayTimeRunsFromTheLoadedTime) {
    Main::loadTime = 100;
    // The clock starts now, so the result is the 100 already played plus the moment since; the
    // upper bound leaves room for a slow machine.
    Main::stTime = Main::getTime();
    double t = Main::getPlayTime();
    EXPECT_GE(t, 100);
    EXPECT_LT(t, 160);
}

// What a save cut off by a kill leaves goes when the slots are next listed; a write that
// may still be under way (its writer runs) stays, hidden from the list.
TEST(SaveFiles, StaleTemporaryFilesGoWhenTheSlotsAreListed) {
    TempFolder tmp;
    Main::saveFile("slot", bytesOf("x"));
    // A child that has exited and been waited for supplies a process id with no running process
    // behind it. Before the wait it would linger as a zombie and its id would still be taken.
    pid_t gone = ::fork();
    // _exit skips the exit handlers and the buffered output that the child inherited from the test
    // process.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string stale = "saves/.save001." + std::to_string(gone) + "-0.kit-tmp";
    // This name carries the test's own process id, so its writer counts as running.
    const std::string live = "saves/.save002." + std::to_string(::getpid()) + "-7.kit-tmp";
    std::ofstream(stale) << "half";
    std::ofstream(live) << "half";
    // The listing does the cleaning up, so it must come before the two checks on the files.
    EXPECT_EQ(Main::listSaves(), std::vector<std::string>{"slot"});
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live));
}
