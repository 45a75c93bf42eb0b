/*
 * Spawns a program with its standard output redirected into a new pipe and hands the caller the
 * read end, which the caller then has to close, along with a pid to wait for.
 */
#include "PipedChild.h"

#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace piped_child {

bool start(const std::string& program, std::vector<std::string> args, pid_t& pid, int& out) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const bool spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The write end is already closed, so a failed spawn leaves one descriptor to release.
    if (!spawned) {
        ::close(fds[0]);
        return false;
    }
    out = fds[0];
    return true;
}

} // namespace piped_child
