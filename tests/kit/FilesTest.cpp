#include "kit/Files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <ctime>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SyncLog.h"
#include "TempFolder.h"

using kit::Files;
using kit_test::TempFolder;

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

// After a power cut the disk keeps what was flushed: a new file and a replaced one are on
// it whole before they take their name, and the name itself once their folder is flushed.
TEST(Files, AWriteIsFlushedBeforeItTakesItsNameAndTheFolderAfter) {
    TempFolder dir;
    std::string f = dir / "slot";
    for (const char* text : {"a new file", "its replacement"}) {
        SCOPED_TRACE(text);
        kit_test::SyncLog log(f);
        Files::writeText(f, text);
        EXPECT_TRUE(log.wroteWhole());
        EXPECT_EQ(log.flushes().size(), 2u) << "the file, then its folder";
    }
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

// A new file takes its name only while nothing stands there, whatever it is, even a link
// that leads nowhere: what stands there stays as it was, and nothing is left beside it.
TEST(Files, ANewFileNeverTakesANameInUse) {
    TempFolder dir;
    const kit::ByteArray bytes = kit::ByteArray::fromString("a new save");
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"nothing", [](const std::string&) {}},
        {"a file", [](const std::string& p) { Files::writeText(p, "another save"); }},
        {"a folder", [](const std::string& p) { ::mkdir(p.c_str(), 0700); }},
        {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
        {"a link that leads nowhere", [](const std::string& p) { ::symlink("missing", p.c_str()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string f = dir / c.what;
        c.make(f);
        struct stat before {};
        const bool taken = ::lstat(f.c_str(), &before) == 0;
        EXPECT_EQ(Files::writeNewBytes(f, bytes), !taken);
        struct stat after {};
        ASSERT_EQ(::lstat(f.c_str(), &after), 0);
        if (taken) EXPECT_EQ(after.st_ino, before.st_ino) << "what stood there was replaced";
        else EXPECT_EQ(Files::readText(f), "a new save");
    }
    EXPECT_EQ(Files::removeStaleTemporaries(dir.path()), 0);
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_FALSE(Files::isTemporaryName(e.path().filename().string())) << e.path();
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

// Saves and settings may hold a login: what the kit writes is the user's alone, exactly
// so whatever the umask, and replacing a file never widens the mode it had.
TEST(Files, WritesArePrivateAndNeverWidenAMode) {
    TempFolder dir;
    const mode_t mask = ::umask(0);
    auto modeOf = [](const std::string& p) {
        struct stat st;
        return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777u;
    };
    Files::createDirectories(dir / "config/app");
    EXPECT_EQ(modeOf(dir / "config"), 0700u);
    EXPECT_EQ(modeOf(dir / "config/app"), 0700u);
    Files::writeText(dir / "new", "x");
    EXPECT_EQ(modeOf(dir / "new"), 0600u) << "a new file";
    const std::pair<mode_t, mode_t> replaced[] = {
        {0644, 0600}, {0666, 0600}, {04755, 0600}, {0600, 0600}, {0444, 0400}, {0400, 0400}, {0640, 0600}};
    for (const auto& [before, after] : replaced) {
        std::string f = dir / "slot";
        Files::writeText(f, "old");
        ASSERT_EQ(::chmod(f.c_str(), before), 0);
        Files::writeText(f, "new");
        EXPECT_EQ(modeOf(f), after) << std::oct << "a file that was " << before;
        EXPECT_EQ(Files::readText(f), "new");
        ::chmod(f.c_str(), 0600);
    }
    ::umask(mask);
}

TEST(Files, ModificationTimesKeepTheFraction) {
    TempFolder dir;
    std::string f = dir / "f";
    Files::writeText(f, "x");
    struct timespec times[2] = {{1000, 250000000}, {1000, 250000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, f.c_str(), times, 0), 0);
    EXPECT_DOUBLE_EQ(Files::modificationTime(f), 1000.25);
}

// A FIFO would block the reader for good and a device never end: neither is opened for
// reading, and not a byte is read.
TEST(Files, OnlyRegularFilesAreRead) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", (dir / "zero").c_str()), 0);
    ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0755), 0);
    for (const char* name : {"fifo", "zero", "folder"}) {
        const uint64_t before = Files::bytesRead();
        try {
            Files::readBytes(dir / name);
            ADD_FAILURE() << name << " was read";
        } catch (const kit::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
        EXPECT_EQ(Files::bytesRead(), before) << name;
        EXPECT_FALSE(Files::isRegularFile(dir / name)) << name;
    }
    Files::writeText(dir / "plain", "abc");
    const uint64_t before = Files::bytesRead();
    EXPECT_EQ(Files::readText(dir / "plain"), "abc");
    EXPECT_EQ(Files::bytesRead() - before, 3u);
}

// What a path names is asked before it is opened: a FIFO is refused without ever being
// opened (a reader opening one without a writer would wait in the open, and opening a
// device can itself act). The system reports every opening of the FIFO to a watch on it.
TEST(Files, AFifoIsRefusedWithoutBeingOpened) {
    TempFolder dir;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, fifo.c_str(), IN_OPEN), 0);
    size_t size = 0;
    EXPECT_THROW(Files::openForReading(fifo, 1024, size), kit::FileError);
    EXPECT_THROW(Files::readBytes(fifo), kit::FileError);
    alignas(inotify_event) char events[4096];
    const ssize_t reported = ::read(watch, events, sizeof events);
    const int err = errno;
    EXPECT_TRUE(reported < 0 && err == EAGAIN) << "the FIFO was opened";

    // The watch does see an opening.
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_GT(::read(watch, events, sizeof events), 0);
    ::close(watch);
}

// Only names made exactly as a replacing write makes them are removed, and only once
// their writer is gone or they have lain untouched for long.
TEST(Files, StaleTemporaryFilesAreRemovedAndNothingElse) {
    TempFolder dir;
    pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string me = std::to_string(::getpid()), dead = std::to_string(gone);
    auto make = [&](const std::string& name, int minutesAgo) {
        Files::writeText(dir / name, "half a save");
        struct timespec t[2] = {{::time(nullptr) - minutesAgo * 60, 0}, {::time(nullptr) - minutesAgo * 60, 0}};
        ::utimensat(AT_FDCWD, (dir / name).c_str(), t, 0);
    };
    struct Case {
        std::string name;
        int minutesAgo;
        bool removed;
    } cases[] = {
        {".save001." + dead + "-0.kit-tmp", 0, true},      // its writer was killed
        {".autosave." + me + "-3.kit-tmp", 0, false},      // a write of ours under way
        {".autosave." + me + "-4.kit-tmp", 11, true},      // no write takes that long
        {".settings.1-0.kit-tmp", 0, false},               // a writer that still runs
        {".a.b." + dead + "-12.kit-tmp", 0, true},         // a slot name with dots
        {".save001." + dead + "-x.kit-tmp", 60, false},    // not our pattern
        {".save001.kit-tmp", 60, false},
        {"." + dead + "-0.kit-tmp", 60, false},
        {".save001." + dead + "-0.kit-tmp.bak", 60, false},
        {"save001", 60, false},
    };
    for (const auto& c : cases) make(c.name, c.minutesAgo);
    ASSERT_EQ(::mkdir((dir / (".dir." + dead + "-0.kit-tmp")).c_str(), 0755), 0);  // no file of ours
    int removed = 0;
    for (const auto& c : cases) removed += c.removed;
    EXPECT_EQ(Files::removeStaleTemporaries(dir.path()), removed);
    for (const auto& c : cases) EXPECT_EQ(Files::exists(dir / c.name), !c.removed) << c.name;
    EXPECT_TRUE(Files::isDirectory(dir / (".dir." + dead + "-0.kit-tmp")));
    EXPECT_EQ(Files::removeStaleTemporaries(dir / "missing"), 0);
}

TEST(Files, MovingAsideNeverReplacesAnything) {
    TempFolder dir;
    std::string f = dir / "settings";
    Files::writeText(f, "first");
    EXPECT_EQ(Files::moveAside(f, "damaged"), f + ".damaged");
    Files::writeText(f, "second");
    EXPECT_EQ(Files::moveAside(f, "damaged"), f + ".damaged-2");
    EXPECT_EQ(Files::readText(f + ".damaged"), "first");
    EXPECT_EQ(Files::readText(f + ".damaged-2"), "second");
    EXPECT_FALSE(Files::exists(f));
    EXPECT_THROW(Files::moveAside(f, "damaged"), kit::FileError);
}
