// What the player's shell sees as the game ends: the real executable, run as a process from
// a folder of its own (the run folder's files linked in, one of them damaged where a case
// says so), ends before its window with a status of its own and says why; and, once its
// window runs, ends as the system asks it to (SIGTERM, SIGHUP as a session closes), under a
// limit on a file's size as well, through the end of its run, what it saves saved.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "fixtures/HeldFolderLock.h"
#include "kit/Files.h"
#include "kit/SettingsStore.h"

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

// How the executable is run: with no display (no box can wait for a click) and the video
// driver given; once it handles `signal` (its window's loop runs), the signal is sent and
// then `sent` runs. The settings live in `config` when one is given.
struct Launch {
    std::string videoDriver = "dummy";
    std::optional<std::string> config;       // XDG_CONFIG_HOME
    std::optional<rlim_t> fileSizeLimit;     // as `prlimit --fsize` sets it
    int signal = 0;
    std::function<void()> sent;
};

// Whether the process has a handler of its own for the signal (/proc's SigCgt).
bool handles(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

// Waits, a bounded time, for the process to handle the signal; false when it ended first.
bool awaitHandler(pid_t pid, int signal) {
    constexpr auto MOST = std::chrono::seconds(60);  // a start under the sanitizers takes seconds
    const auto until = std::chrono::steady_clock::now() + MOST;
    while (!handles(pid, signal) && std::chrono::steady_clock::now() < until) {
        siginfo_t ended{};
        if (::waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == pid)
            return false;  // left for waitpid to reap
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Runs the executable; what it wrote on either stream is what it said.
Ended run(const Launch& how) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            entry.rfind("SDL_VIDEODRIVER=", 0) == 0 || (how.config && entry.rfind("XDG_CONFIG_HOME=", 0) == 0))
            continue;
        env.push_back(entry);
    }
    env.push_back("SDL_VIDEODRIVER=" + how.videoDriver);
    if (how.config) env.push_back("XDG_CONFIG_HOME=" + *how.config);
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
        if (how.fileSizeLimit) {
            const rlimit limit{*how.fileSizeLimit, *how.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
        ::execve(path.c_str(), argv, envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    Ended ended;
    std::thread reader([&] {
        char buf[4096];
        for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) ended.said.append(buf, static_cast<size_t>(n));
    });
    if (how.signal && awaitHandler(child, how.signal)) {
        ::kill(child, how.signal);
        if (how.sent) how.sent();
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    reader.join();
    ::close(out[0]);
    ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return ended;
}

Ended run(const std::string& videoDriver) { return run(Launch{.videoDriver = videoDriver}); }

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

// The settings file of a game whose settings live in `config`, and a damaged one's text.
std::string settingsIn(const fs::path& config) { return (config / "Brenvarra/Quorveld/settings").string(); }
constexpr const char* DAMAGED_SETTINGS = "kit-settings 1\nbgm_vol\tn\t0.4\n\x01garbage\n";

fs::path withDamagedSettings(const fs::path& folder) {
    const fs::path config = folder / "config";
    fs::create_directories(fs::path(settingsIn(config)).parent_path());
    kit::Files::writeText(settingsIn(config), DAMAGED_SETTINGS);
    return config;
}

// A limit on a file's size (a quota, a shell's ulimit -f) is a write that fails, not the
// end of the game: started on damaged settings it cannot replace, the game plays on with
// the file in its place, whole and set aside for nothing, says why, and ends when asked to.
TEST(ExitStatus, AGameUnderAFileSizeLimitPlaysOnAndLeavesItsSettingsWhole) {
    TempFolder folder;
    copyGame(folder.runFolder());
    const fs::path config = withDamagedSettings(folder.path());
    const Ended ended = run(Launch{.config = config.string(), .fileSizeLimit = 0, .signal = SIGTERM});
    EXPECT_EQ(ended.status, 0) << ended.said;
    EXPECT_NE(ended.said.find("File too large"), std::string::npos) << ended.said;
    EXPECT_EQ(kit::Files::readText(settingsIn(config)), DAMAGED_SETTINGS) << "in its place, whole";
    EXPECT_FALSE(fs::exists(settingsIn(config) + ".damaged"));
}

// SIGHUP (the session closing) ends the run as SIGTERM does, never the process on the spot:
// what waits for another copy of the game holding the settings is saved once that copy lets
// them go, within the end's wait.
TEST(ExitStatus, AHangUpEndsTheRunThroughItsLastSave) {
    TempFolder folder;
    copyGame(folder.runFolder());
    const fs::path config = withDamagedSettings(folder.path());
    fixtures::HeldFolderLock other(fs::path(settingsIn(config)).parent_path());  // the rewrite waits for it
    constexpr auto OTHER_COPY_WRITES = std::chrono::milliseconds(300);
    const Ended ended = run(Launch{.config = config.string(), .signal = SIGHUP, .sent = [&] {
                                       std::this_thread::sleep_for(OTHER_COPY_WRITES);
                                       other.letGo();
                                   }});
    EXPECT_EQ(ended.status, 0) << ended.said;
    EXPECT_EQ(kit::Files::readText(settingsIn(config) + ".damaged"), DAMAGED_SETTINGS);
    EXPECT_EQ(kit::SettingsStore(settingsIn(config)).get("bgm_vol").toNumber(), 0.4) << "what reads, saved";
}

} // namespace
