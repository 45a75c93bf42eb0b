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
#include <sys/types.h>

#include <string>
#include <vector>

class WorkerProcesses {
public:
    static constexpr const char* PART = "-part=";

    // A share of the games: part K of N.
    struct Part {
        int k = 0, n = 1;
        bool mine(int game) const { return game % n == k; }
    };

    // The part named by an argument "-part=K/N", or none.
    static bool parsePart(const std::string& arg, Part& part);

    WorkerProcesses(std::string program, std::vector<std::string> args, int count)
        : program_(std::move(program)), args_(std::move(args)), count_(count) {}

    // Runs the copies to their end; every line they wrote, in the order it came, and whether
    // every copy started and ended well.
    bool gather(std::vector<std::string>& lines);

private:
    struct Copy {
        pid_t pid = -1;
        int out = -1;       // the read end of its standard output
        std::string rest;   // what came after its last full line
    };

    std::string program_;
    std::vector<std::string> args_;
    int count_;

    bool start(int k, Copy& c);

    // Reads every copy's output to its end, a whole line at a time.
    static void read(std::vector<Copy>& copies, std::vector<std::string>& lines);

    // Reads what the copy has written; false at its end.
    static bool readSome(Copy& c, std::vector<std::string>& lines);
};
