#pragma once
// Copies of a road program run side by side, one job each and at most `width` at once: the
// game's state is the process's own (Main's statics), so games run in parallel only in
// processes of their own. Each job is the program run with its own arguments; what a job
// writes to its standard output reaches `onLine` a whole line at a time, as it comes, with
// the job's index. A job that ends is followed at once by the next, so that long and short
// jobs share the copies evenly (WorkerProcesses.h splits the games up front instead).
//
//   ProcessPool pool("/proc/self/exe", 3);
//   pool.run(jobs, [](size_t job, const std::string& line) { ... });  // false: a job failed
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

class ProcessPool {
public:
    using Args = std::vector<std::string>;
    using OnLine = std::function<void(size_t job, const std::string& line)>;

    ProcessPool(std::string program, int width) : program_(std::move(program)), width_(width) {}

    // Runs every job to its end; whether each started and ended well (exit status 0). The
    // jobs that failed are named in `failed`.
    bool run(const std::vector<Args>& jobs, const OnLine& onLine, std::vector<size_t>* failed = nullptr);

private:
    struct Copy {
        size_t job = 0;
        pid_t pid = -1;
        int out = -1;      // the read end of its standard output
        std::string rest;  // what came after its last full line
    };

    std::string program_;
    int width_;

    bool start(size_t job, const Args& args, Copy& c) const;
    // Reads what the copy has written, handing on its whole lines; false at its end.
    static bool readSome(Copy& c, const OnLine& onLine);
    // Waits for the copy's process; whether it ended well.
    static bool reap(const Copy& c);
};
