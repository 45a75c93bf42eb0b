/*
 * Runs jobs as child processes, filling free slots before each wait and polling all their pipes
 * from one thread. The end of a pipe marks a job as finished: its leftover text is handed on, its
 * process is waited for and its slot is freed. onLine runs on the caller's thread, so a slow
 * callback delays reading from every copy.
 */
#include "ProcessPool.h"

#include "PipedChild.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

bool ProcessPool::run(const std::vector<Args>& jobs, const OnLine& onLine, std::vector<size_t>* failed) {
    std::vector<Copy> running;
    size_t next = 0;
    bool ok = true;
    auto failedJob = [&](size_t job) {
        ok = false;
        if (failed) failed->push_back(job);
    };
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < width_) {
            Copy c;
            if (start(next, jobs[next], c)) running.push_back(c);
            else failedJob(next);
            ++next;
        }
        // With nothing started, a poll without a timeout would wait forever.
        if (running.empty()) continue;
        std::vector<pollfd> fds;
        for (const Copy& c : running) fds.push_back({c.out, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // Going backwards, an erase shifts only entries already handled, so running[i] and fds[i]
        // still match.
        for (size_t i = running.size(); i-- > 0;) {
            if (!fds[i].revents || readSome(running[i], onLine)) continue;
            Copy done = running[i];
            running.erase(running.begin() + static_cast<long>(i));
            ::close(done.out);
            if (!done.rest.empty()) onLine(done.job, done.rest);  // a last line with no end
            if (!reap(done)) failedJob(done.job);
        }
    }
    return ok;
}

bool ProcessPool::start(size_t job, const Args& args, Copy& c) const {
    std::vector<std::string> all{program_};
    all.insert(all.end(), args.begin(), args.end());
    if (!piped_child::start(program_, std::move(all), c.pid, c.out)) return false;
    c.job = job;
    return true;
}

// With "ab" in rest, reading "c\nd" hands on "abc" and keeps "d". An interrupted read counts as
// still running.
bool ProcessPool::readSome(Copy& c, const OnLine& onLine) {
    char buffer[4096];
    const ssize_t got = ::read(c.out, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) return true;
    if (got <= 0) return false;
    c.rest.append(buffer, static_cast<size_t>(got));
    for (size_t end; (end = c.rest.find('\n')) != std::string::npos;) {
        onLine(c.job, c.rest.substr(0, end));
        c.rest.erase(0, end + 1);
    }
    return true;
}

// A copy killed by a signal fails WIFEXITED and so counts as failed.
bool ProcessPool::reap(const Copy& c) {
    int status = 0;
    pid_t got;
    do got = ::waitpid(c.pid, &status, 0);
    while (got < 0 && errno == EINTR);
    return got == c.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
