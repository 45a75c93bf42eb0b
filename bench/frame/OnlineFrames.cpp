// The online upload list over a running game, fed listings a hostile server might send
// (999 heads each, or as many as the listing's bound lets in), frame after frame from
// the reply until every row is built. Each case reports the slowest frame (the reply's
// frame counts the taking apart of the listing and the making of the list, also shown
// alone), the frames it took, the heads listed and previewed, and how far the process's peak resident
// memory rose. A case's listing is made before its timing starts.
#include <chrono>
#include <string>
#include <vector>

#include "FrameHarness.h"
#include "PeakMemory.h"
#include "kit/ByteArray.h"
#include "model/CustomFollower.h"
#include "model/Deity.h"
#include "model/FollowerType.h"
#include "tessary/SavePacket.h"
#include "tessary/SaveSlot.h"
#include "tessary/UploadGame.h"

namespace {

using tessary::SavePacket;

constexpr size_t MANY = 999;
constexpr size_t MAX_NAME = 65535;
constexpr size_t LARGEST_PARTY = 127;
constexpr size_t TWICE_INNER = 64u << 20;    // what a head compressed twice inflates to at last
constexpr size_t PAST_PREVIEW = 2u << 20;    // a head inflating to 2 MB
constexpr size_t DESIGNED_KINDS = 1500;      // a head near the preview bound, read kind by kind
constexpr int EXTRA_FRAMES = 24;             // frames after the last row, the list settled

std::string zlib(const std::string& plain) {
    auto b = kit::ByteArray::fromString(plain);
    b.compress();
    return b.toString();
}

// The running game's head, compressed as a listing carries it.
std::string head() {
    kit::ByteArray save;
    Main::save(save);
    return zlib(save.toString().substr(0, static_cast<size_t>(Main::header_pos)));
}

std::string listingOf(const std::string& entry, size_t count) {
    std::string one = std::string{char((entry.size() >> 8) & 0xFF), char(entry.size() & 0xFF)} + entry;
    std::string body;
    for (size_t i = 0; i < count && body.size() + one.size() <= SavePacket::MAX_LISTING_BYTES; ++i) body += one;
    return body;
}

// Designed kinds as the lab makes them, rated so that a reader accepts them.
void addDesignedKinds(size_t count) {
    for (int base = 0; FollowerType::list.size() < FollowerType::TOTAL + count; base = (base + 1) % FollowerType::TOTAL) {
        auto k = std::make_shared<FollowerType>(*FollowerType::list[base]);
        k->id = static_cast<int>(FollowerType::list.size());
        k->name = "Design" + std::to_string(k->id);
        k->image = CustomFollower(0x1234 + base, 0x21);
        int rating = k->computeDifficulty();
        if (rating < 2 || rating > 7) continue;
        k->difficulty = rating;
        k->rareness = 4 * rating;
        FollowerType::list.push_back(k);
    }
}

struct Case {
    const char* name;
    std::string (*listing)();
};

const Case CASES[] = {
    {"nine_good_heads", [] { return listingOf(head(), 9); }},
    {"heads_compressed_twice", [] { return listingOf(zlib(zlib(std::string(TWICE_INNER, '\0'))), MANY); }},
    {"ten_heads_compressed_twice", [] { return listingOf(zlib(zlib(std::string(TWICE_INNER, '\0'))), 10); }},
    {"heads_inflating_to_2MB", [] { return listingOf(zlib(std::string(PAST_PREVIEW, 'h')), MANY); }},
    {"parties_of_127",
     [] {
         auto kept = Main::player_team;
         while (Main::player_team.size() < LARGEST_PARTY) Main::player_team.push_back(kept.front());
         std::string body = listingOf(head(), MANY);
         Main::player_team = kept;
         return body;
     }},
    {"names_of_64KB",
     [] {
         std::string kept = Main::player->name;
         Main::player->name = std::string(MAX_NAME, 'W');
         std::string body = listingOf(head(), MANY);
         Main::player->name = kept;
         return body;
     }},
    {"designed_kinds_near_the_bound",
     [] {
         auto kinds = FollowerType::resetStore();
         addDesignedKinds(DESIGNED_KINDS);
         std::string body = listingOf(head(), MANY);
         FollowerType::restore(kinds);
         return body;
     }},
};

void BM_UploadListOfHostileListing(benchmark::State& state) {
    const Case& c = CASES[state.range(0)];
    state.SetLabel(c.name);
    FrameHarness harness(640, 448);
    if (!harness.toMap()) {
        state.SkipWithError("the world map never came");
        return;
    }
    std::string body = c.listing();
    using Clock = std::chrono::steady_clock;
    double slowest = 0, frames = 0, peak = 0, before = 0;
    size_t heads = 0, previewed = 0;
    for (auto _ : state) {
        resetPeakMemory();
        before = peakMemoryBytes();
        auto start = Clock::now();
        auto listing = SavePacket::parseListing(kit::ByteArray::fromString(body));
        if (!listing) {
            state.SkipWithError("the listing was refused");
            return;
        }
        heads = listing->saves.size();
        auto list = std::make_shared<tessary::UploadGame>(*listing);
        Main::openMenuLater(list);
        // The listing taken apart and the list made: part of the reply's frame.
        state.counters["reply_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        harness.frame();
        slowest = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        frames = 1;
        for (int settled = 0; settled < EXTRA_FRAMES; ++frames) {
            auto begin = Clock::now();
            harness.frame();
            slowest = std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
            if (list->pendingRows() == 0) ++settled;
        }
        peak = peakMemoryBytes();
        previewed = 0;
        for (int i = 0; i < list->content().numChildren(); ++i)
            if (auto* row = dynamic_cast<ui::SaveSlot*>(list->content().getChildAt(i)); row && row->data) ++previewed;
        Main::closeAll();
        harness.steps(EXTRA_FRAMES);
    }
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["frames"] = frames;
    state.counters["heads"] = static_cast<double>(heads);
    state.counters["previewed"] = static_cast<double>(previewed);
    state.counters["listing_KB"] = static_cast<double>(body.size()) / 1024;
    state.counters["peak_rss_rise_MB"] = (peak - before) / (1 << 20);
}
BENCHMARK(BM_UploadListOfHostileListing)
    ->DenseRange(0, std::size(CASES) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
