// Runs a fuzz target without libFuzzer, as a test: every seed of its corpus folder, then
// a fixed number of deterministic mutations of them (bit flips, interesting bytes,
// truncations, insertions, deletions and splices of two seeds). The same run every
// time, so a failure here is a failure on the next run too.
//     smoke_<Name> <corpus folder> [mutations]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Input = std::vector<uint8_t>;

constexpr size_t DEFAULT_MUTATIONS = 3000;
constexpr uint32_t SEED = 0x51ed;
constexpr uint8_t INTERESTING[] = {0x00, 0x01, 0x7f, 0x80, 0xff, 0xfe};

std::vector<Input> readCorpus(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<Input> corpus;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return corpus;
}

class Mutator {
public:
    explicit Mutator(const std::vector<Input>& corpus) : corpus_(corpus), random_(SEED) {}

    Input next() {
        Input in = corpus_[below(corpus_.size())];
        const int strokes = 1 + static_cast<int>(below(4));
        for (int i = 0; i < strokes; ++i) mutate(in);
        return in;
    }

private:
    size_t below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

    void mutate(Input& in) {
        switch (below(6)) {
        case 0:  // flip a bit
            if (!in.empty()) in[below(in.size())] ^= static_cast<uint8_t>(1u << below(8));
            break;
        case 1:  // an interesting byte
            if (!in.empty()) in[below(in.size())] = INTERESTING[below(std::size(INTERESTING))];
            break;
        case 2:  // cut short
            in.resize(below(in.size() + 1));
            break;
        case 3:  // insert a few random bytes
            for (size_t n = 1 + below(4), at = below(in.size() + 1); n > 0; --n)
                in.insert(in.begin() + at, static_cast<uint8_t>(below(256)));
            break;
        case 4:  // delete a run
            if (!in.empty()) {
                size_t at = below(in.size());
                in.erase(in.begin() + at, in.begin() + std::min(in.size(), at + 1 + below(8)));
            }
            break;
        default:  // the head of this one with the tail of another
            splice(in, corpus_[below(corpus_.size())]);
        }
    }

    void splice(Input& in, const Input& other) {
        in.resize(below(in.size() + 1));
        in.insert(in.end(), other.begin() + static_cast<std::ptrdiff_t>(below(other.size() + 1)), other.end());
    }

    const std::vector<Input>& corpus_;
    std::mt19937 random_;
};

void run(const Input& in) { LLVMFuzzerTestOneInput(in.data(), in.size()); }

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder> [mutations]\n", argv[0]);
        return 2;
    }
    const std::vector<Input> corpus = readCorpus(argv[1]);
    if (corpus.empty()) {
        std::fprintf(stderr, "no seeds in %s\n", argv[1]);
        return 1;
    }
    const size_t mutations = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : DEFAULT_MUTATIONS;
    for (const Input& in : corpus) run(in);
    Mutator mutator(corpus);
    for (size_t i = 0; i < mutations; ++i) run(mutator.next());
    std::printf("%zu seeds and %zu mutations ran\n", corpus.size(), mutations);
    return 0;
}
