/*
 * Crashes a forked child in several ways and has the parent look at what it left on disk. The
 * child moves into a temporary folder, writes a save file, installs the reporter and then crashes;
 * the parent waits for it and reads the one report folder under log/errors. Exceptions and the
 * game's own report must run the data hook, while signals must leave its file out.
 */
#include "kit/CrashReporter.h"

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"
#include "kit/Files.h"

using kit_test::TempFolder;

namespace {

[[gnu::noinline]] void throwBoom() { throw std::runtime_error("boom"); }
// An exception leaving a noexcept function ends in std::terminate, as one leaving the
// game's frame loop would.
void escape(void (*thrower)()) noexcept { thrower(); }
[[gnu::noinline]] void throwInt() { throw 42; }

// Runs the crash in a child whose working folder is dir; answers its exit status.
int crashInChild(const std::string& dir, const std::function<void()>& crash) {
    pid_t child = ::fork();
    if (child == 0) {
        // 99 and the 98 below differ from the expected 1, so a failed setup or a crash that
        // returns cannot pass for a report.
        if (::chdir(dir.c_str()) != 0) ::_exit(99);
        int devnull = ::open("/dev/null", O_WRONLY);  // the report's notice on stderr
        ::dup2(devnull, 2);
        // Both the hook and the attached file read this by its relative path, so it must be
        // written after chdir and before the crash.
        kit::Files::writeText("autosave", "compressed save bytes");
        kit::CrashReporter::install("Quorveld_", [](kit::CrashReporter& r) {
            r.files["currentsave.sav"] = kit::Files::readText("autosave");
        });
        // Attached by path, this copy is expected in every report, including those for signals,
        // where the hook's file is missing.
        kit::CrashReporter::instance()->attachFileOnCrash("copied.sav", "autosave");
        crash();
        ::_exit(98);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal gives 128 plus its number, 139 for signal 11, which also differs
    // from 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

TEST(CrashReporter, WritesTheReportAndEndsWithStatusOne) {
    struct Case {
        const char* name;
        std::function<void()> crash;
        const char* error;
        bool hookRan;  // the data hook runs only outside signal handlers
    } cases[] = {
        {"exception", [] { escape(throwBoom); }, "Uncaught exception (std::runtime_error): boom", true},
        {"non-std exception", [] { escape(throwInt); }, "Uncaught exception (int)", true},
        {"game's own report", [] { kit::CrashReporter::instance()->crash("Out of cheese"); }, "Out of cheese", true},
        {"segfault", [] { std::raise(SIGSEGV); }, "Fatal signal SIGSEGV", false},
        {"abort", [] { std::abort(); }, "Fatal signal SIGABRT", false},
        {"arithmetic", [] { std::raise(SIGFPE); }, "Fatal signal SIGFPE", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the count of reports at one.
        TempFolder dir;
        ASSERT_EQ(crashInChild(dir.path(), c.crash), 1);
        auto reports = kit::Files::listDirectory(dir / "log/errors");
        ASSERT_EQ(reports.size(), 1u);
        const std::string& name = reports[0];
        EXPECT_EQ(name.rfind("Quorveld_", 0), 0u);
        EXPECT_EQ(name.substr(name.size() - 6), "_CRASH");
        std::string report = dir / ("log/errors/" + name);
        std::string text = kit::Files::readText(report + "/_error.txt");
        EXPECT_NE(text.find(c.error), std::string::npos) << text;
        EXPECT_NE(text.find("Stack:\n"), std::string::npos);
        // The heading with its newline is 7 characters long, so the text must go on beyond it.
        EXPECT_GT(text.size(), text.find("Stack:\n") + 7) << "no backtrace";
        EXPECT_EQ(kit::Files::readText(report + "/copied.sav"), "compressed save bytes");
        EXPECT_EQ(kit::Files::exists(report + "/currentsave.sav"), c.hookRan);
        if (c.hookRan) {
            EXPECT_EQ(kit::Files::readText(report + "/currentsave.sav"), "compressed save bytes");
        }
    }
}
