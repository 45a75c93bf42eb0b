#include "kit/Files.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"

using kit::Files;

TEST(Files, WritesReadsAndReplacesWholeFiles) {
    TempFolder dir;
    std::string f = dir / "slot";
    EXPECT_FALSE(Files::exists(f));
    Files::writeText(f, "first, longer content");
    Files::writeText(f, "second");
    EXPECT_EQ(Files::readText(f), "second");
    kit::ByteArray bytes = Files::readBytes(f);
    EXPECT_EQ(bytes.length(), 6u);
    EXPECT_EQ(bytes.position(), 0u);
    // The replacement went through a temporary file that is gone now.
    EXPECT_EQ(Files::listDirectory(dir.path()), std::vector<std::string>{"slot"});
}

TEST(Files, AFileLongerThanTheLimitIsRefused) {
    TempFolder dir;
    std::string f = dir / "slot";
    Files::writeText(f, "0123456789");
    EXPECT_EQ(Files::readBytes(f, 10).length(), 10u);
    EXPECT_THROW(Files::readBytes(f, 9), kit::FileError);
}

TEST(Files, AReplacementThatCannotBeWrittenLeavesTheOldFileWhole) {
    TempFolder dir;
    std::string f = dir / "autosave";
    Files::writeText(f, "old save");
    // A child whose files may not grow past 4 bytes fails halfway through the write.
    pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4, 4};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            Files::writeText(f, "a much longer new save");
        } catch (const kit::FileError&) {
            ::_exit(0);
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was not reported";
    EXPECT_EQ(Files::readText(f), "old save");
    EXPECT_EQ(Files::listDirectory(dir.path()), std::vector<std::string>{"autosave"});
}

TEST(Files, ErrorsNameThePath) {
    TempFolder dir;
    try {
        Files::readBytes(dir / "missing");
        FAIL() << "no error";
    } catch (const kit::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos);
    }
    EXPECT_THROW(Files::writeText(dir / "no-folder/file", "x"), kit::FileError);
    EXPECT_THROW(Files::createDirectory(dir / "a/b"), kit::FileError);  // one level only
    EXPECT_THROW(Files::listDirectory(dir / "missing"), kit::FileError);
    EXPECT_THROW(Files::modificationTime(dir / "missing"), kit::FileError);
    EXPECT_THROW(Files::readBytes(dir.path()), kit::FileError);
}

TEST(Files, FoldersAreCreatedAndListed) {
    TempFolder dir;
    Files::createDirectory(dir / "saves");
    Files::createDirectory(dir / "saves");  // already there: fine
    Files::createDirectories(dir / "log/errors/x_CRASH");
    EXPECT_TRUE(Files::isDirectory(dir / "log/errors/x_CRASH"));
    Files::writeText(dir / "saves/a", "1");
    Files::writeText(dir / "saves/b", "2");
    // An unfinished temporary file left by a crash is not a save.
    Files::writeText(dir / "saves/.c.123-0.kit-tmp", "half");
    auto names = Files::listDirectory(dir / "saves");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
}

TEST(Files, ModificationTimesKeepTheFraction) {
    TempFolder dir;
    std::string f = dir / "f";
    Files::writeText(f, "x");
    struct timespec times[2] = {{1000, 250000000}, {1000, 250000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, f.c_str(), times, 0), 0);
    EXPECT_DOUBLE_EQ(Files::modificationTime(f), 1000.25);
}
