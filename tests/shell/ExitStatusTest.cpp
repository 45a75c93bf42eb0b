// What the player's shell sees when the game ends before its window: the real executable,
// run as a process from a folder of its own (the run folder's files linked in, one of them
// damaged where a case says so), ends with a status of its own and says why.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"

using shell_test::TempFolder;

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* EXECUTABLE = "quorveld";
constexpr const char* CHECKSUMS = "checksums";

struct Ended {
    int status = -1;  // as the shell reads $?; 128 + the signal when one ended it
    std::string said;
};

// The game's executable beside the run folder's files, in the folder entered: the
// executable itself (the game checks the files beside it), and the rest linked in.
void copyGame(const fs::path& run) {
    TempFolder::placeBuilt(run / EXECUTABLE, EXECUTABLE);
    TempFolder::placeBuilt(run / CHECKSUMS, CHECKSUMS);
    std::ifstream list(run / CHECKSUMS);
    for (std::string digest, size, path; list >> digest >> size >> path;) {
        if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path());
        TempFolder::placeBuilt(run / path, path);
    }
}

// Runs the executable with no display (no box can wait for a click) and the video driver
// given; what it wrote on either stream is what it said.
Ended run(const std::string& videoDriver) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            entry.rfind("SDL_VIDEODRIVER=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("SDL_VIDEODRIVER=" + videoDriver);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string path = (fs::current_path() / EXECUTABLE).string();
    int out[2];
    if (::pipe(out) != 0) return {};
    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
        ::execve(path.c_str(), argv, envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    Ended ended;
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) ended.said.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return ended;
}

// The statuses a player's script can tell apart: the crash reporter ends a run with 1.
constexpr int CRASH_REPORTED = 1;

TEST(ExitStatus, TheShellTellsBrokenFilesFromAFailedStartAndACrash) {
    enum class Damage { None, CutShort, Removed };
    struct Case {
        const char* what;
        const char* file;
        Damage damage;
        const char* videoDriver;
        int status;
        const char* said;
    };
    const Case cases[] = {
        {"a damaged file", "data/items", Damage::CutShort, "dummy", 2, "its file \"data/items\" is damaged"},
        {"a missing file", "data/tiles", Damage::Removed, "dummy", 2, "\"data/tiles\""},
        {"no window to be had", nullptr, Damage::None, "no-such-driver", 255, "no-such-driver"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        copyGame(folder.runFolder());
        if (c.damage != Damage::None) fs::remove(c.file);
        if (c.damage == Damage::CutShort) std::ofstream(c.file, std::ios::binary) << "cut";
        Ended ended = run(c.videoDriver);
        EXPECT_EQ(ended.status, c.status) << ended.said;
        EXPECT_NE(ended.status, CRASH_REPORTED);
        EXPECT_NE(ended.said.find(c.said), std::string::npos) << ended.said;
        EXPECT_FALSE(fs::exists("log")) << "no crash report";
    }
}

} // namespace
