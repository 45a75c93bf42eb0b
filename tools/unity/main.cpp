// unitybatches: the unity build's batches, chosen so that each compiles what its files
// say, and checked after the build system has written them.
//
// A unity build compiles a batch of files as one translation unit, so a later file sees
// what an earlier one declared at namespace scope (in an anonymous namespace, as a
// static, in a named namespace), its macros and its using-directives, and may find one
// of them where it found another name alone, and still compile. Files that could do
// that to each other go to different batches.
//
//   unitybatches group <most per batch> <file>...
//       prints "<batch> <file>" for each file: batches in the files' order, no two
//       clashing files in one.
//   unitybatches check <list of batches>
//       reads each generated batch the list names (one path a line, as cmake writes it)
//       and fails, naming both places, where a file could lend a name to a later one.
//   unitybatches explain <file>...
//       prints every reason any two of the files could not share a batch.
#include "Conflicts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace unitybatches;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Source scan(const fs::path& path) { return {path.string(), scanFile(readFile(path))}; }

// Greedy colouring: the files that clash with the most others are placed first, each in
// the first batch that has room and holds nothing it clashes with.
int group(size_t most, const std::vector<std::string>& paths) {
    std::vector<Source> sources;
    for (const std::string& path : paths) sources.push_back(scan(path));
    const size_t n = sources.size();
    std::vector<std::vector<bool>> clashes(n, std::vector<bool>(n, false));
    std::vector<size_t> degree(n, 0), order(n);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (clash(sources[i], sources[j])) {
                clashes[i][j] = clashes[j][i] = true;
                ++degree[i];
                ++degree[j];
            }
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return degree[a] > degree[b]; });
    std::vector<std::vector<size_t>> batches;
    std::vector<size_t> batchOf(n);
    for (size_t i : order) {
        size_t chosen = batches.size();
        for (size_t b = 0; b < batches.size() && chosen == batches.size(); ++b) {
            bool fits = batches[b].size() < most;
            for (size_t member : batches[b]) fits = fits && !clashes[member][i];
            if (fits) chosen = b;
        }
        if (chosen == batches.size()) batches.emplace_back();
        batches[chosen].push_back(i);
        batchOf[i] = chosen;
    }
    for (size_t i = 0; i < n; ++i) std::cout << batchOf[i] << " " << sources[i].path << "\n";
    return 0;
}

// The files a generated batch includes, in order.
std::vector<fs::path> batchFiles(const fs::path& batch) {
    std::vector<fs::path> files;
    std::istringstream lines(readFile(batch));
    const std::string prefix = "#include \"";
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0 && line.size() > prefix.size() + 1)
            files.emplace_back(line.substr(prefix.size(), line.rfind('"') - prefix.size()));
    return files;
}

int check(const fs::path& list) {
    std::vector<fs::path> batches;
    std::istringstream lines(readFile(list));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) batches.emplace_back(line);
    if (batches.empty()) {
        std::cerr << "unitybatches: " << list.string() << " lists no batch\n";
        return 2;
    }
    size_t problems = 0;
    for (const fs::path& batch : batches) {
        std::vector<Source> sources;
        for (const fs::path& file : batchFiles(batch)) sources.push_back(scan(file));
        for (size_t i = 0; i < sources.size(); ++i)
            for (size_t j = i + 1; j < sources.size(); ++j)
                for (const std::string& problem : conflicts(sources[i], sources[j])) {
                    std::cout << problem << " (both in " << batch.string() << ")\n";
                    ++problems;
                }
    }
    std::cout << batches.size() << " unity batches checked, " << problems << " problem(s)";
    std::cout << (problems ? "; run cmake again to choose the batches anew\n" : "\n");
    return problems == 0 ? 0 : 1;
}

// Every reason any two of the files could not share a batch.
int explain(const std::vector<std::string>& paths) {
    std::vector<Source> sources;
    for (const std::string& path : paths) sources.push_back(scan(path));
    for (size_t i = 0; i < sources.size(); ++i)
        for (size_t j = 0; j < sources.size(); ++j)
            if (i != j)
                for (const std::string& problem : conflicts(sources[i], sources[j])) std::cout << problem << "\n";
    return 0;
}

int usage() {
    std::cerr << "usage: unitybatches group <most per batch> <file>...\n"
                 "       unitybatches check <list of batches>\n"
                 "       unitybatches explain <file>...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        if (args.size() >= 2 && args[0] == "group") {
            size_t most = std::stoul(args[1]);
            if (most == 0) return usage();
            return group(most, std::vector<std::string>(args.begin() + 2, args.end()));
        }
        if (args.size() == 2 && args[0] == "check") return check(args[1]);
        if (!args.empty() && args[0] == "explain") return explain(std::vector<std::string>(args.begin() + 1, args.end()));
        return usage();
    } catch (const std::exception& e) {
        std::cerr << "unitybatches: " << e.what() << "\n";
        return 2;
    }
}
