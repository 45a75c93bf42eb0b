// The list of a build's files with their sizes and digests: a folder as written checks
// whole, and each way a file or the list itself can differ is named, with the file.
#include "kit/FileDigests.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "TempFolder.h"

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

} // namespace

TEST(FileDigests, AFolderAsWrittenChecksWhole) {
    TempFolder dir;
    writeFolder(dir);
    EXPECT_EQ(FileDigests::check(dir / "checksums"), FILES.size());
}

TEST(FileDigests, EachDifferenceIsNamedWithItsFile) {
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> damage;
        std::string path;
        Problem problem;
    } cases[] = {
        {"a file missing", [](const TempFolder& d) { std::filesystem::remove(d / "data/items"); }, "data/items",
         Problem::Missing},
        {"a folder in its place",
         [](const TempFolder& d) {
             std::filesystem::remove(d / "data/items");
             std::filesystem::create_directory(d / "data/items");
         },
         "data/items", Problem::NotAFile},
        {"a FIFO in its place",
         [](const TempFolder& d) {
             std::filesystem::remove(d / "manifest");
             ASSERT_EQ(::mkfifo((d / "manifest").c_str(), 0600), 0);
         },
         "manifest", Problem::NotAFile},
        {"cut short", [](const TempFolder& d) { std::filesystem::resize_file(d / "data/core.png", 100); },
         "data/core.png", Problem::Damaged},
        {"grown", [](const TempFolder& d) { std::filesystem::resize_file(d / "data/core.png", 1 << 20); },
         "data/core.png", Problem::Damaged},
        {"emptied", [](const TempFolder& d) { Files::writeText(d / "data/items", ""); }, "data/items",
         Problem::Damaged},
        {"the same size, one byte other", [](const TempFolder& d) { Files::writeText(d / "data/items", "itemz"); },
         "data/items", Problem::Damaged},
        {"the list missing", [](const TempFolder& d) { std::filesystem::remove(d / "checksums"); }, "checksums",
         Problem::Missing},
        {"the list cut in a line",
         [](const TempFolder& d) {
             std::string text = Files::readText(d / "checksums");
             Files::writeText(d / "checksums", text.substr(0, text.size() - 4));
         },
         "checksums", Problem::Damaged},
        {"a listed path out of the folder",
         [](const TempFolder& d) {
             Files::writeText(d / "checksums", Files::readText(d / "checksums") +
                                                   "0123456789abcdef0123456789abcdef 1 ../outside\n");
         },
         "checksums", Problem::Damaged},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        writeFolder(dir);
        c.damage(dir);
        try {
            FileDigests::check(dir / "checksums");
            ADD_FAILURE() << c.what << ": not seen";
        } catch (const FileCheckError& e) {
            EXPECT_EQ(e.path(), c.path) << c.what;
            EXPECT_EQ(e.problem(), c.problem) << c.what;
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << c.what;
        }
    }
}

// The files are checked a few at once: of several that fail, the one named is the first
// in the list, wherever the others lie.
TEST(FileDigests, OfSeveralDamagedTheFirstListedIsNamed) {
    TempFolder dir;
    std::vector<std::string> files;
    for (int i = 0; i < 40; ++i) {
        files.push_back("f" + std::to_string(i));
        Files::writeText(dir / files.back(), std::string(1000 + i, 'x'));
    }
    Files::writeText(dir / "checksums", FileDigests::describe(dir.path(), files));
    ASSERT_EQ(FileDigests::check(dir / "checksums"), files.size());
    std::filesystem::resize_file(dir / "f39", 10);
    std::filesystem::remove(dir / "f25");
    Files::writeText(dir / "f31", "other");
    try {
        FileDigests::check(dir / "checksums");
        ADD_FAILURE() << "not seen";
    } catch (const FileCheckError& e) {
        EXPECT_EQ(e.path(), "f25");
        EXPECT_EQ(e.problem(), Problem::Missing);
    }
}
