/*
 * Starts copies of one program, each with its own share argument, and merges their piped output
 * into one list of lines. Gathering starts them all, reads the pipes to their end and only then
 * collects the exit codes. Lines of different copies may interleave, but each stays whole.
 */
#include "WorkerProcesses.h"

#include "PipedChild.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

bool WorkerProcesses::parsePart(const std::string& arg, Part& part) {
    int k = 0, n = 0;
    if (arg.rfind(PART, 0) != 0 || std::sscanf(arg.c_str() + std::char_traits<char>::length(PART), "%d/%d", &k, &n) != 2)
        return false;
    // 0/3 to 2/3 pass and 3/3 does not; a refusal leaves part untouched.
    if (n < 1 || k < 0 || k >= n) return false;
    part = {k, n};
    return true;
}

bool WorkerProcesses::gather(std::vector<std::string>& lines) {
    std::vector<Copy> copies;
    bool ok = true;
    for (int k = 0; k < count_; ++k) {
        Copy c;
        if (start(k, c)) copies.push_back(c);
        else ok = false;
    }
    // Read before waiting, as a copy blocked on a full pipe would never exit.
    read(copies, lines);
    for (const Copy& c : copies) {
        int status = 0;
        if (::waitpid(c.pid, &status, 0) != c.pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
    }
    return ok;
}

bool WorkerProcesses::start(int k, Copy& c) {
    std::vector<std::string> args{program_};
    args.insert(args.end(), args_.begin(), args_.end());
    args.push_back(std::string(PART) + std::to_string(k) + "/" + std::to_string(count_));
    return piped_child::start(program_, std::move(args), c.pid, c.out);
}

void WorkerProcesses::read(std::vector<Copy>& copies, std::vector<std::string>& lines) {
    for (size_t open = copies.size(); open > 0;) {
        std::vector<pollfd> fds;
        for (const Copy& c : copies)
            if (c.out >= 0) fds.push_back({c.out, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) return;
        for (Copy& c : copies)
            for (const pollfd& p : fds)
                if (p.fd == c.out && p.revents && !readSome(c, lines)) {
                    ::close(c.out);
                    // The -1 keeps this copy out of the next poll and from matching the remaining
                    // entries.
                    c.out = -1;
                    --open;
                }
    }
}

bool WorkerProcesses::readSome(Copy& c, std::vector<std::string>& lines) {
    char buffer[4096];
    const ssize_t got = ::read(c.out, buffer, sizeof buffer);
    if (got <= 0) return false;
    c.rest.append(buffer, static_cast<size_t>(got));
    // A read may end in mid-line: "ab", a newline and "cd" give the line "ab" and leave "cd" for
    // the next read.
    for (size_t end; (end = c.rest.find('\n')) != std::string::npos;) {
        lines.push_back(c.rest.substr(0, end));
        c.rest.erase(0, end + 1);
    }
    return true;
}
