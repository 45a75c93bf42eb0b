#pragma once
// Copies of a benchmark program run side by side, each over its share of the games: the
// game's state is the process's own (Main's statics), so games run in parallel only in
// processes of their own, never in threads of one. The program runs itself again with
// "-part=K/N" added to its arguments; each copy plays the games i with i % N == K (in a
// bench folder of its own) and writes a line a result to its standard output, which the
// first process gathers.
//
//   WorkerProcesses workers(argv[0], args, 3);   // -part=0/3, -part=1/3, -part=2/3
//   std::vector<std::string> lines;
//   if (!workers.gather(lines)) ...              // a copy failed or could not start
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

class WorkerProcesses {
public:
    static constexpr const char* PART = "-part=";

    // A share of the games: part K of N.
    struct Part {
        int k = 0, n = 1;
        bool mine(int game) const { return game % n == k; }
    };

    // The part named by an argument "-part=K/N", or none.
    static bool parsePart(const std::string& arg, Part& part) {
        int k = 0, n = 0;
        if (arg.rfind(PART, 0) != 0 || std::sscanf(arg.c_str() + std::char_traits<char>::length(PART), "%d/%d", &k, &n) != 2)
            return false;
        if (n < 1 || k < 0 || k >= n) return false;
        part = {k, n};
        return true;
    }

    WorkerProcesses(std::string program, std::vector<std::string> args, int count)
        : program_(std::move(program)), args_(std::move(args)), count_(count) {}

    // Runs the copies to their end; every line they wrote, in the order it came, and whether
    // every copy started and ended well.
    bool gather(std::vector<std::string>& lines) {
        std::vector<Copy> copies;
        bool ok = true;
        for (int k = 0; k < count_; ++k) {
            Copy c;
            if (start(k, c)) copies.push_back(c);
            else ok = false;
        }
        read(copies, lines);
        for (const Copy& c : copies) {
            int status = 0;
            if (::waitpid(c.pid, &status, 0) != c.pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
        }
        return ok;
    }

private:
    struct Copy {
        pid_t pid = -1;
        int out = -1;       // the read end of its standard output
        std::string rest;   // what came after its last full line
    };

    std::string program_;
    std::vector<std::string> args_;
    int count_;

    bool start(int k, Copy& c) {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        std::vector<std::string> args{program_};
        args.insert(args.end(), args_.begin(), args_.end());
        args.push_back(std::string(PART) + std::to_string(k) + "/" + std::to_string(count_));
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const bool spawned = ::posix_spawn(&c.pid, program_.c_str(), &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (!spawned) {
            ::close(fds[0]);
            return false;
        }
        c.out = fds[0];
        return true;
    }

    // Reads every copy's output to its end, a whole line at a time.
    static void read(std::vector<Copy>& copies, std::vector<std::string>& lines) {
        for (size_t open = copies.size(); open > 0;) {
            std::vector<pollfd> fds;
            for (const Copy& c : copies)
                if (c.out >= 0) fds.push_back({c.out, POLLIN, 0});
            if (::poll(fds.data(), fds.size(), -1) < 0) return;
            for (Copy& c : copies)
                for (const pollfd& p : fds)
                    if (p.fd == c.out && p.revents && !readSome(c, lines)) {
                        ::close(c.out);
                        c.out = -1;
                        --open;
                    }
        }
    }

    // Reads what the copy has written; false at its end.
    static bool readSome(Copy& c, std::vector<std::string>& lines) {
        char buffer[4096];
        const ssize_t got = ::read(c.out, buffer, sizeof buffer);
        if (got <= 0) return false;
        c.rest.append(buffer, static_cast<size_t>(got));
        for (size_t end; (end = c.rest.find('\n')) != std::string::npos;) {
            lines.push_back(c.rest.substr(0, end));
            c.rest.erase(0, end + 1);
        }
        return true;
    }
};
