#include "kit/CompressedFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "TempFolder.h"
#include "kit/Files.h"

using kit::ByteArray;
using kit::CompressedFile;
using kit_test::TempFolder;

namespace {

ByteArray counting(size_t n) {
    ByteArray b;
    for (size_t i = 0; i < n / 4; ++i) b.writeInt(static_cast<int32_t>(i * 2654435761u));
    return b;
}
ByteArray deflated(ByteArray b) {
    b.compress();
    return b;
}
ByteArray cat(ByteArray a, const std::string& tail) {
    a.setPosition(a.length());
    a.writeUTFBytes(tail);
    return a;
}
// What the whole file becomes through ByteArray::uncompress, the rule the reader keeps.
ByteArray uncompressed(ByteArray b, size_t most = ByteArray::MAX_INFLATED) {
    ByteArray copy = b;
    if (copy.uncompress(most)) return copy;
    return b;
}

} // namespace

// Read whole, the contents are those of the whole file through uncompress: the stream
// when it is sound to its end, the file's own bytes otherwise.
TEST(CompressedFile, ReadWholeItIsWhatUncompressMakesOfTheFile) {
    TempFolder dir;
    const ByteArray data = counting(300000);
    const ByteArray stream = deflated(data);
    ByteArray broken = stream;
    broken[stream.length() / 2] ^= 0x55;
    struct Case {
        const char* what;
        ByteArray file;
    } cases[] = {
        {"a stream", stream},
        {"a stream and what follows it", cat(stream, std::string(100000, '\0'))},
        {"plain bytes", data},
        {"a stream cut short", ByteArray(std::vector<uint8_t>(stream.bytes().begin(), stream.bytes().end() - 9))},
        {"a stream broken in the middle", broken},
        {"nothing", ByteArray()},
        {"one byte", ByteArray::fromString("x")},
    };
    for (const auto& c : cases) {
        kit::Files::writeBytes(dir / "f", c.file);
        CompressedFile f(dir / "f");
        EXPECT_EQ(f.whole(), uncompressed(c.file)) << c.what;
        EXPECT_TRUE(f.ended()) << c.what;
    }
    // Contents past their limit are no stream of this file's: its own bytes.
    kit::Files::writeBytes(dir / "f", stream);
    CompressedFile small(dir / "f", ByteArray::MAX_INFLATED, 1000);
    EXPECT_EQ(small.whole(), stream);
}

// A head is read without reading the rest, and a stream is read no further than its end.
TEST(CompressedFile, ReadsNoFurtherThanAsked) {
    TempFolder dir;
    const ByteArray data = counting(4u << 20);
    ByteArray stream = deflated(data);
    kit::Files::writeBytes(dir / "f", stream);
    const uint64_t before = kit::Files::bytesRead();
    CompressedFile f(dir / "f");
    EXPECT_TRUE(f.need(1000));
    EXPECT_LE(f.fileBytesRead(), CompressedFile::CHUNK);
    EXPECT_EQ(kit::Files::bytesRead() - before, f.fileBytesRead());
    EXPECT_GE(f.contents().length(), 1000u);
    EXPECT_TRUE(std::equal(data.bytes().begin(), data.bytes().begin() + 1000, f.contents().bytes().begin()));
    EXPECT_FALSE(f.ended());

    // A real stream followed by a large run of zeros (sparse: no disk) is read to the
    // stream's end only.
    std::filesystem::resize_file(dir / "f", 60u << 20);
    CompressedFile padded(dir / "f");
    EXPECT_EQ(padded.whole(), data);
    EXPECT_LE(padded.fileBytesRead(), stream.length() + CompressedFile::CHUNK);
    EXPECT_FALSE(padded.need(data.length() + 1));
}

// Read in steps, the contents are those of a whole read, and no step takes much more than
// the work it was given: the bytes it takes from the file and those it inflates, counted
// together (twice that when a stream found broken starts the file's own bytes afresh).
// A stream of nothing but empty blocks inflates to nothing: its steps are bounded by what
// they take from the file.
TEST(CompressedFile, ReadOnTakesBoundedSteps) {
    TempFolder dir;
    constexpr size_t WORK = 1u << 20, LARGE = 12u << 20, LIMIT = 8u << 20;
    constexpr size_t A_STEP = 2 * (WORK + 2 * CompressedFile::CHUNK);
    // A zlib head, empty stored blocks, a last empty one and the check of nothing.
    std::string empty = "\x78\x9c";
    for (size_t i = 0; i < LARGE / 5; ++i) empty.append("\x00\x00\x00\xff\xff", 5);
    empty.append("\x01\x00\x00\xff\xff\x00\x00\x00\x01", 9);
    const ByteArray empties = ByteArray::fromString(empty);
    struct Case {
        const char* what;
        ByteArray file;
        size_t limit = ByteArray::MAX_INFLATED;
    } cases[] = {
        {"zeros inflating to many steps", deflated(ByteArray(std::vector<uint8_t>(LARGE)))},
        {"plain bytes of many steps", counting(LARGE)},
        {"a stream past its limit", deflated(ByteArray(std::vector<uint8_t>(LARGE))), LIMIT},
        {"empty blocks", empties},
        {"a small stream", deflated(counting(1000))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kit::Files::writeBytes(dir / "f", c.file);
        CompressedFile f(dir / "f", ByteArray::MAX_INFLATED, c.limit);
        int steps = 0;
        for (bool whole = false; !whole; ++steps) {
            const uint64_t inflated = ByteArray::inflatedOnThisThread(), read = f.fileBytesRead();
            whole = f.readOn(WORK);
            EXPECT_LE(ByteArray::inflatedOnThisThread() - inflated + f.fileBytesRead() - read, A_STEP) << "step " << steps;
            ASSERT_LT(steps, 1000);
        }
        EXPECT_TRUE(f.ended());
        CompressedFile all(dir / "f", ByteArray::MAX_INFLATED, c.limit);
        const ByteArray taken = f.takeContents();
        EXPECT_EQ(taken, all.whole());
        EXPECT_EQ(taken.position(), 0u);
        EXPECT_EQ(f.contents().length(), 0u) << "the reader keeps none";
    }
}

TEST(CompressedFile, OpensRegularFilesWithinTheLimitOnly) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    EXPECT_THROW(CompressedFile(dir / "fifo"), kit::FileError);
    EXPECT_THROW(CompressedFile(dir.path()), kit::FileError);
    EXPECT_THROW(CompressedFile(dir / "missing"), kit::FileError);
    kit::Files::writeText(dir / "big", "0123456789");
    EXPECT_THROW(CompressedFile(dir / "big", 9), kit::FileError);
    EXPECT_EQ(CompressedFile(dir / "big", 10).whole().toString(), "0123456789");
}
