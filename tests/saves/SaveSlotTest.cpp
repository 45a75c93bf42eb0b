// The slot preview: what a readable head shows, and every kind of damage showing as a
// damaged slot without touching the kind table or the record version.
#include <algorithm>
#include <cmath>
#include <limits>

#include "SavesFixture.h"
#include "controller/SavedGame.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "tessary/SaveSlot.h"

namespace saves_test {
namespace {

using ui::SaveSlot;

// The loader ignores the slot name it is asked for and hands back its own copy of the bytes, so it
// still works after the temporary strings in the case tables are gone.
SaveSlot::Loader bytesOf(const std::string& s) {
    return [s](const std::string&) { return kit::ByteArray::fromString(s); };
}
// Matches a whole line of the row, not a part of one, so the expected text must be complete and
// written without blanks.
bool shows(const SaveSlot& row, const std::string& line) {
    auto lines = linesOf(row);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(SavesTest, AReadableSlotShowsItsPlayerLevelGoldTimeAndParty) {
    std::string stream = compressed(gameStream(12345));
    writeSlot("save001", stream);
    SaveSlot row("save001", nullptr);
    ASSERT_TRUE(row.data);
    ASSERT_TRUE(row.player);
    EXPECT_EQ(row.player->name, "Orla");
    EXPECT_TRUE(shows(row, "save001:Orla")) << "name line (blanks are not drawn)";
    // The stored level counts from zero and the row from one, with at least two digits: a stored 0
    // reads LVL:01, a stored 9 reads LVL:10.
    int level = row.player->level + 1;
    EXPECT_TRUE(shows(row, std::string("LVL:") + (level <= 9 ? "0" : "") + std::to_string(level)));
    EXPECT_TRUE(shows(row, "12,345"));
    EXPECT_FALSE(shows(row, "CorruptedSaveFile"));
    // The row reads up to the end of the party: where the game wrote its head's end.
    EXPECT_EQ(int(row.data->position()), Main::header_pos);

    // Nothing was written to a slot of this name, so what the row holds can come only from the
    // loader.
    SaveSlot listed("remote", nullptr, "", "", bytesOf(stream));
    EXPECT_TRUE(listed.data) << "a loader's bytes are read the same way";
}

TEST_F(SavesTest, ADamagedSlotShowsAsDamagedAndLeavesTheGameAlone) {
    kit::ByteArray good = gameStream(7);
    std::string plain = good.toString();
    std::string packed = compressed(good);
    // The version is the first two bytes of the stream, high byte first: 16 becomes 00 10, and -2
    // becomes FF FE, which is negative only when read as a signed 16-bit number.
    auto withVersion = [&](int v) {
        std::string s = plain;
        s[0] = char((v >> 8) & 0xFF);
        s[1] = char(v & 0xFF);
        return s;
    };
    struct Case {
        const char* what;
        SaveSlot::Loader loader;
    };
    // The cuts are measured on the stream just saved: header_pos is where its party ends, so
    // stopping three bytes short leaves the row without all it has to read.
    const Case cases[] = {
        {"version 11", bytesOf(withVersion(11))},
        {"version 16", bytesOf(withVersion(16))},
        {"negative version", bytesOf(withVersion(-2))},
        {"stream cut in the deity", bytesOf(plain.substr(0, 14))},
        {"stream cut in the party", bytesOf(plain.substr(0, size_t(Main::header_pos) - 3))},
        {"zlib stream cut short", bytesOf(packed.substr(0, packed.size() / 2))},
        {"zlib header over garbage", bytesOf(std::string("\x78\x9c", 2) + std::string(40, '\x7f'))},
        {"empty file", bytesOf("")},
        {"one byte", bytesOf("\x0f")},
        {"slot gone", [](const std::string&) -> kit::ByteArray { throw std::runtime_error("no such file"); }},
    };
    // Counted before any row is built and compared after each one, so the first case to fail is
    // the one that changed the table's size.
    size_t kinds = FollowerType::list.size();
    for (const auto& c : cases) {
        SaveSlot row("slot", nullptr, "", "", c.loader);
        EXPECT_FALSE(row.data) << c.what;
        EXPECT_FALSE(row.player) << c.what;
        EXPECT_TRUE(shows(row, "CorruptedSaveFile")) << c.what;
        EXPECT_TRUE(shows(row, "it'sanoldversion?")) << c.what;
        EXPECT_EQ(Follower::saveVer, 15) << c.what << ": back to the version this game writes";
        EXPECT_EQ(FollowerType::list.size(), kinds) << c.what;
    }
    // With no loader given the row goes to the saves folder itself, and the missing file must end
    // as a row without data, not as an exception out of the constructor.
    SaveSlot missing("never-written", nullptr);
    EXPECT_FALSE(missing.data) << "a listed file that vanished";
}

// A play time from a slot or a listed head may be any float: past what the row shows it
// is held there (these once overflowed an hour count, or left long long's range).
TEST(SaveSlotTime, PlayTimeIsHoursThenTwoDigitMinutesAndSecondsHeldToWhatTheRowShows) {
    constexpr double INF = std::numeric_limits<double>::infinity();
    // 3725.9 is 1 hour, 2 minutes and 5.9 seconds, and the fraction is dropped, not rounded.
    // 3600000 is 1000 hours, one second past the most the row shows, so it is held at 999:59:59.
    // Negative times and not-a-number give zero.
    const std::pair<double, const char*> cases[] = {
        {3725.9, "1:02:05"},        {0, "0:00:00"},          {360000, "100:00:00"},   {59.99, "0:00:59"},
        {-5, "0:00:00"},            {3599999.9, "999:59:59"}, {3600000, "999:59:59"}, {9.3e18, "999:59:59"},
        {3.4e22, "999:59:59"},      {3.4e38, "999:59:59"},   {INF, "999:59:59"},      {-INF, "0:00:00"},
        {std::nan(""), "0:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(SaveSlot::formatTime(seconds), text) << seconds;
}

TEST_F(SavesTest, EveryReleaseOverARowCallsItsHandlerWithTheRow) {
    // Both rows share one counter, which must go up by exactly one per click; seen tells which row
    // the handler was given.
    int calls = 0;
    SaveSlot* seen = nullptr;
    auto titled = std::make_shared<SaveSlot>(std::nullopt, [&](SaveSlot& r) { ++calls, seen = &r; }, "New Save Slot",
                                             "Click to save in a new slot.");
    auto corrupted = std::make_shared<SaveSlot>("x", [&](SaveSlot& r) { ++calls, seen = &r; }, "", "", bytesOf(""));
    titled->x = 10, titled->y = 10;
    corrupted->x = 10, corrupted->y = 100;
    shell.stage().addChild(titled);
    shell.stage().addChild(corrupted);
    clickAt(*titled, 150, 20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, titled.get());
    EXPECT_FALSE(titled->data);
    clickAt(*corrupted, 150, 40);
    EXPECT_EQ(calls, 2) << "a damaged row is still clickable; the list decides";
    EXPECT_EQ(seen, corrupted.get());
}

} // namespace
} // namespace saves_test
