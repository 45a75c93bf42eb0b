// The list of a build's files with their sizes and digests: a folder as written checks
// whole, and each way a file or the list itself can differ is named, with the file, by
// the check that can see it: the sizes without reading (the start), the bytes as they
// are read (the game's reads), a file read whole (the build).
#include "kit/FileDigests.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "TempFolder.h"
#include "fixtures/AsAnotherUser.h"

using kit::FileCheckError;
using kit::FileDigests;
using kit::Files;
using Problem = FileCheckError::Problem;
using kit_test::TempFolder;

namespace {

const std::vector<std::string> FILES = {"manifest", "data/core.png", "data/items"};

// A folder with three files and their list, "checksums".
void writeFolder(const TempFolder& dir) {
    Files::createDirectories(dir / "data");
    Files::writeText(dir / "manifest", "the manifest");
    Files::writeText(dir / "data/core.png", std::string(300, 'p'));
    Files::writeText(dir / "data/items", "items");
    Files::writeText(dir / "checksums", FileDigests::describe(dir.path(), FILES));
}

void checkBytesOf(const FileDigests& list, const std::string& file, const std::string& bytes) {
    list.checkBytes(file, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Moves what is at the path elsewhere and puts a link to it in its place: every byte the
// list names is still there, through the link.
void linkToACopy(const TempFolder& dir, const std::string& path) {
    const std::string elsewhere = dir / "elsewhere";
    std::filesystem::rename(dir / path, elsewhere);
    std::filesystem::create_symlink(elsewhere, dir / path);
}

// What a check throws, or none.
std::optional<FileCheckError> thrownBy(const std::function<void()>& check) {
    try {
        check();
    } catch (const FileCheckError& e) {
        return e;
    }
    return std::nullopt;
}

} // namespace

TEST(FileDigests, AFolderAsWrittenChecksWhole) {
    TempFolder dir;
    writeFolder(dir);
    const FileDigests list = FileDigests::read(dir / "checksums");
    EXPECT_EQ(list.checkSizes(), FILES.size());
    for (const auto& entry : list.entries()) {
        EXPECT_NO_THROW(list.checkFile(entry)) << entry.path;
        EXPECT_NO_THROW(checkBytesOf(list, dir / entry.path, Files::readText(dir / entry.path))) << entry.path;
    }
}

// A list whose lines end as Windows ends them names the same files: none of them is
// missing, and a damaged one is named as it is.
TEST(FileDigests, AListWithWindowsLineEndsNamesTheSameFiles) {
    TempFolder dir;
    writeFolder(dir);
    std::string crlf;
    for (char c : Files::readText(dir / "checksums")) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    Files::writeText(dir / "checksums", crlf);
    const FileDigests list = FileDigests::read(dir / "checksums");
    ASSERT_EQ(list.entries().size(), FILES.size());
    for (size_t i = 0; i < FILES.size(); ++i) EXPECT_EQ(list.entries()[i].path, FILES[i]);
    EXPECT_EQ(list.checkSizes(), FILES.size());
    Files::writeText(dir / "data/items", "itemz");
    auto seen = thrownBy([&] { list.checkFile(list.entries()[2]); });
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->path(), "data/items");
    EXPECT_EQ(seen->problem(), Problem::Damaged);
}

TEST(FileDigests, EachDifferenceIsNamedWithItsFile) {
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> damage;
        std::string path;
        Problem problem;
        bool seenWithoutReading;  // by the sizes; else only by the bytes
    } cases[] = {
        {"a file missing", [](const TempFolder& d) { std::filesystem::remove(d / "data/items"); }, "data/items",
         Problem::Missing, true},
        {"a folder in its place",
         [](const TempFolder& d) {
             std::filesystem::remove(d / "data/items");
             std::filesystem::create_directory(d / "data/items");
         },
         "data/items", Problem::NotAFile, true},
        {"a FIFO in its place",
         [](const TempFolder& d) {
             std::filesystem::remove(d / "manifest");
             ASSERT_EQ(::mkfifo((d / "manifest").c_str(), 0600), 0);
         },
         "manifest", Problem::NotAFile, true},
        {"a link to a copy in its place", [](const TempFolder& d) { linkToACopy(d, "data/items"); }, "data/items",
         Problem::Link, true},
        {"its folder a link to a copy", [](const TempFolder& d) { linkToACopy(d, "data"); }, "data", Problem::Link,
         true},
        {"a file in its folder's place",
         [](const TempFolder& d) {
             std::filesystem::remove_all(d / "data");
             Files::writeText(d / "data", "a file");
         },
         "data", Problem::NotAFile, true},
        {"cut short", [](const TempFolder& d) { std::filesystem::resize_file(d / "data/core.png", 100); },
         "data/core.png", Problem::Damaged, true},
        {"grown", [](const TempFolder& d) { std::filesystem::resize_file(d / "data/core.png", 1 << 20); },
         "data/core.png", Problem::Damaged, true},
        {"emptied", [](const TempFolder& d) { Files::writeText(d / "data/items", ""); }, "data/items",
         Problem::Damaged, true},
        {"the same size, one byte other", [](const TempFolder& d) { Files::writeText(d / "data/items", "itemz"); },
         "data/items", Problem::Damaged, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        writeFolder(dir);
        c.damage(dir);
        const FileDigests list = FileDigests::read(dir / "checksums");
        auto bySizes = thrownBy([&] { list.checkSizes(); });
        EXPECT_EQ(bySizes.has_value(), c.seenWithoutReading);
        std::optional<FileCheckError> byReading;
        for (const auto& entry : list.entries())
            if (!byReading) byReading = thrownBy([&] { list.checkFile(entry); });
        for (const auto& seen : {bySizes, byReading}) {
            if (!seen) continue;
            EXPECT_EQ(seen->path(), c.path);
            EXPECT_EQ(seen->problem(), c.problem);
            EXPECT_NE(std::string(seen->what()).find(c.path), std::string::npos);
        }
        ASSERT_TRUE(byReading) << "read whole, every difference shows";
    }
}

// Of several files gone wrong, the one named is the first in the list's order, whatever
// the order they went wrong in.
TEST(FileDigests, OfSeveralDamagedTheFirstListedIsNamed) {
    TempFolder dir;
    std::vector<std::string> files;
    for (int i = 0; i < 40; ++i) {
        files.push_back("f" + std::to_string(i));
        Files::writeText(dir / files.back(), std::string(1000 + i, 'x'));
    }
    Files::writeText(dir / "checksums", FileDigests::describe(dir.path(), files));
    ASSERT_EQ(FileDigests::read(dir / "checksums").checkSizes(), files.size());
    std::filesystem::resize_file(dir / "f39", 10);
    std::filesystem::remove(dir / "f25");
    Files::writeText(dir / "f31", "other");
    auto seen = thrownBy([&] { FileDigests::read(dir / "checksums").checkSizes(); });
    ASSERT_TRUE(seen) << "not seen";
    EXPECT_EQ(seen->path(), "f25");
    EXPECT_EQ(seen->problem(), Problem::Missing);
}

// A file the player's account may not read (copied in by another user, say) is named by the
// sizes, before the game reads a byte: as root, the check runs in a child as another user.
TEST(FileDigests, AFileThePlayerMayNotReadIsNamedByTheSizes) {
    constexpr uid_t STRANGER = 54321;  // an account no one has
    TempFolder dir;
    writeFolder(dir);
    const FileDigests list = FileDigests::read(dir / "checksums");
    for (const auto& folder : {dir.path(), dir / "data"}) ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    for (const auto& file : FILES) ASSERT_EQ(::chmod((dir / file).c_str(), 0644), 0);
    ASSERT_EQ(::chmod((dir / "data/items").c_str(), 0), 0);
    auto namesIt = [&list] {
        auto seen = thrownBy([&] { list.checkSizes(); });
        return seen && seen->problem() == Problem::Unreadable && seen->path() == "data/items";
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(namesIt());
        return;
    }
    EXPECT_TRUE(fixtures::passesAsAnotherUser(STRANGER, namesIt));
}

TEST(FileDigests, AListThatDoesNotReadIsNamed) {
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> damage;
        Problem problem;
    } cases[] = {
        {"the list missing", [](const TempFolder& d) { std::filesystem::remove(d / "checksums"); }, Problem::Missing},
        {"the list cut in a line",
         [](const TempFolder& d) {
             std::string text = Files::readText(d / "checksums");
             Files::writeText(d / "checksums", text.substr(0, text.size() - 4));
         },
         Problem::Damaged},
        {"a listed path out of the folder",
         [](const TempFolder& d) {
             Files::writeText(d / "checksums", Files::readText(d / "checksums") + "0123456789abcdef 1 ../outside\n");
         },
         Problem::Damaged},
        {"a digest of another length",
         [](const TempFolder& d) {
             Files::writeText(d / "checksums", Files::readText(d / "checksums") +
                                                   "0123456789abcdef0123456789abcdef 1 data/more\n");
         },
         Problem::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        writeFolder(dir);
        c.damage(dir);
        auto seen = thrownBy([&] { FileDigests::read(dir / "checksums"); });
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->path(), "checksums");
        EXPECT_EQ(seen->problem(), c.problem);
    }
}

// The bytes a reader got are checked against the file it opened, however its path is
// written; a file the list does not name is not the list's to judge.
TEST(FileDigests, BytesReadAreCheckedByTheFileTheyCameFrom) {
    TempFolder dir;
    writeFolder(dir);
    const FileDigests list = FileDigests::read(dir / "checksums");
    const std::string items = dir / "data/items";
    const std::string sameFile = dir / "data/./items";
    struct Case {
        std::string file, bytes;
        bool damaged;
    } cases[] = {
        {items, "items", false},       {items, "itemz", true},  {items, "item", true},
        {sameFile, "itemz", true},     {dir / "data/other", "anything", false},
    };
    for (const auto& c : cases) {
        auto seen = thrownBy([&] { checkBytesOf(list, c.file, c.bytes); });
        EXPECT_EQ(seen.has_value(), c.damaged) << c.file << " holding " << c.bytes;
        if (seen) EXPECT_EQ(seen->path(), "data/items");
    }
}

// A file about to be read is refused when a link leads to it, in its place or in a folder's,
// naming the link; what else may be wrong is left to the read, and a file the list does not
// name is not the list's to judge.
TEST(FileDigests, AFileReachedThroughALinkIsRefusedBeforeItIsRead) {
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> change;
        std::string read;
        std::optional<std::string> refused;  // the link named
    } cases[] = {
        {"as written", [](const TempFolder&) {}, "data/items", std::nullopt},
        {"a link in its place", [](const TempFolder& d) { linkToACopy(d, "data/items"); }, "data/items", "data/items"},
        {"its folder a link", [](const TempFolder& d) { linkToACopy(d, "data"); }, "data/items", "data"},
        {"missing", [](const TempFolder& d) { std::filesystem::remove(d / "data/items"); }, "data/items",
         std::nullopt},
        {"a link the list does not name",
         [](const TempFolder& d) { std::filesystem::create_symlink(d / "data/items", d / "data/other"); },
         "data/other", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        writeFolder(dir);
        const FileDigests list = FileDigests::read(dir / "checksums");
        c.change(dir);
        auto seen = thrownBy([&] { list.refuseLinks(dir / c.read); });
        ASSERT_EQ(seen.has_value(), c.refused.has_value());
        if (!seen) continue;
        EXPECT_EQ(seen->path(), *c.refused);
        EXPECT_EQ(seen->problem(), Problem::Link);
    }
}
