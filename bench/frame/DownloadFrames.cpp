// Downloads of saved games from Tessary/Net that a hostile server might send, played from
// the title screen as the download list plays them, frame after frame at the game's pace
// (24 a second) from the request until it has ended and the screen has settled:
//   sound_save                  a real saved game
//   save_then_zeros_to_16MB     the same game followed by zeros, inflating to just under
//                               the largest save a download may be
//   rest_past_the_bound         a rest inflating past that bound (refused)
//   head_past_its_bound         a head inflating past a head's bound (refused)
//   reply_of_64MB_noise         the largest reply the client takes, of bytes that do not
//                               inflate (refused)
// Each reports the slowest frame ("slowest_frame_ms", aim under 42 ms, one frame at the
// game's pace), the most time of its own a frame took of the main thread
// ("slowest_frame_cpu_ms"), the frames until the download ended, and whether the game
// was loaded. A case's reply is made before its timing starts.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

#include "../../tests/kit/LoopbackServer.h"
#include "FrameHarness.h"
#include "Noise.h"
#include "kit/URLLoader.h"
#include "tessary/DownloadGame.h"
#include "tessary/Endpoint.h"
#include "tessary/SavePacket.h"
#include "tessary/Tessary.h"

using kit_test::LoopbackServer;
using kit_test::HttpRequestSeen;

namespace {

using Clock = std::chrono::steady_clock;
using tessary::SavePacket;

constexpr auto FRAME_PERIOD = std::chrono::microseconds(1000000 / 24);
constexpr auto DOWNLOAD_LIMIT = std::chrono::seconds(40);
constexpr int SERVER_LIFETIME_MS = 60000;
constexpr int SETTLE = 24;             // frames after the download ends: the mosaic and the map
constexpr int32_t MARKED_GOLD = 4321;  // the downloaded game's gold, to tell it loaded
constexpr size_t PAST_HEAD = 2u << 20;
constexpr size_t PAST_SAVE = 20u << 20;

std::string zlib(const std::string& plain) {
    auto b = kit::ByteArray::fromString(plain);
    b.compress();
    return b.toString();
}

std::string len16(size_t n) { return std::string{char((n >> 8) & 0xFF), char(n & 0xFF)}; }

std::string packet(const std::string& head, const std::string& rest) {
    std::string h = zlib(head);
    return len16(h.size()) + h + zlib(rest);
}

// A new game's saved stream, split at its head, with its gold marked.
struct Stream {
    std::string head, rest;
};
Stream markedGame() {
    FrameHarness h(640, 448);
    if (!h.toMap()) return {};
    Main::gold = MARKED_GOLD;
    kit::ByteArray save;
    Main::save(save);
    std::string all = save.toString();
    auto at = static_cast<size_t>(Main::header_pos);
    return {all.substr(0, at), all.substr(at)};
}

struct Case {
    const char* name;
    std::string (*reply)(const Stream&);
};

const Case CASES[] = {
    {"sound_save", [](const Stream& g) { return packet(g.head, g.rest); }},
    {"save_then_zeros_to_16MB",
     [](const Stream& g) {
         size_t zeros = SavePacket::MAX_SAVE_BYTES - 1 - g.head.size() - g.rest.size();
         return packet(g.head, g.rest + std::string(zeros, '\0'));
     }},
    {"rest_past_the_bound", [](const Stream& g) { return packet(g.head, std::string(PAST_SAVE, '\0')); }},
    {"head_past_its_bound", [](const Stream& g) { return packet(std::string(PAST_HEAD, 'h'), g.rest); }},
    {"reply_of_64MB_noise", [](const Stream&) { return noise(kit::URLLoader::MAX_REPLY_BYTES - 1); }},
};

double threadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

bool requestRunning() { return std::find(Main::menus.begin(), Main::menus.end(), nullptr) != Main::menus.end(); }

void BM_DownloadOfHostileSave(benchmark::State& state) {
    const Case& c = CASES[state.range(0)];
    state.SetLabel(c.name);
    BenchFolder::enter();
    static const Stream game = markedGame();
    const std::string body = c.reply(game);
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                              "\r\nConnection: close\r\n\r\n" + body;
    double slowest = 0, slowestCpu = 0, frames = 0, loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LoopbackServer server([&](const HttpRequestSeen&) { return reply; }, 4, SERVER_LIFETIME_MS);
        FrameHarness harness(640, 448);
        if (!harness.toTitle()) return state.SkipWithError("the title screen never came");
        std::ofstream(std::string(Main::DATA_DIR) + "/" + tessary::Endpoint::CONFIG_FILE) << server.url("") << "\n";
        Main::gold = 0;
        state.ResumeTiming();
        auto start = Clock::now(), next = start;
        tessary::DownloadGame::playDownload(1);
        for (int after = 0; after < SETTLE && Clock::now() - start < DOWNLOAD_LIMIT;) {
            auto begin = Clock::now();
            const double cpu = threadCpuMs();
            harness.frame();
            auto end = Clock::now();
            slowest = std::max(slowest, std::chrono::duration<double, std::milli>(end - begin).count());
            slowestCpu = std::max(slowestCpu, threadCpuMs() - cpu);
            ++frames;
            if (!requestRunning()) ++after;
            next = std::max(next + FRAME_PERIOD, end);
            std::this_thread::sleep_until(next);
        }
        loaded = Main::gold == MARKED_GOLD;
    }
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["slowest_frame_cpu_ms"] = slowestCpu;
    state.counters["frames"] = frames;
    state.counters["loaded"] = loaded;
    state.counters["reply_MB"] = static_cast<double>(body.size()) / (1 << 20);
}
BENCHMARK(BM_DownloadOfHostileSave)
    ->DenseRange(0, std::size(CASES) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
