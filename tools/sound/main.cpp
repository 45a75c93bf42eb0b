// Renders the game's sound effects and music from the recipes in assets/sound into the
// run folder: sound/<id>.ogg for each, and data/volume.xml with every id's volume.
//     quorveld_sound <assets/sound folder> <run folder> [<declared files>]
// With the list of the files the build declares for it (one path a line, relative to the
// run folder), it renders nothing unless they are exactly the files it would write: a
// sound the build does not know of would never be checked or listed for the game.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "Composer.h"
#include "Effects.h"
#include "OggWriter.h"
#include "Synth.h"
#include "Track.h"
#include "outputs/OutputFile.h"
#include "outputs/OutputFolder.h"

namespace fs = std::filesystem;

namespace sound {
namespace {

constexpr int kRate = 22050;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw RecipeError("cannot read " + p.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<float> renderEffect(const Effect& e, const Synth& synth) {
    std::vector<float> out;
    for (const Tone& t : e.tones) synth.add(out, t);
    out.resize(out.size() + size_t(0.02 * kRate) * 2, 0.f);  // a breath of silence after
    Synth::normalize(out, 0.85f);
    return out;
}

// The ids listed in music.txt, which tell the manifest which sounds are music.
std::set<std::string> musicList(const fs::path& p) {
    std::set<std::string> ids;
    std::istringstream in(readFile(p));
    for (std::string line; std::getline(in, line);) {
        auto w = splitWords(line);
        if (!w.empty()) ids.insert(w[0]);
    }
    return ids;
}

// The files the tool writes for these sounds, relative to the run folder.
std::set<std::string> filesWritten(const std::vector<Effect>& effects, const std::vector<Track>& tracks) {
    std::set<std::string> files{"data/volume.xml"};
    for (const Effect& e : effects) files.insert("sound/" + e.id + ".ogg");
    for (const Track& t : tracks) files.insert("sound/" + t.id + ".ogg");
    return files;
}

void checkDeclared(const fs::path& declared, const std::set<std::string>& written) {
    std::set<std::string> listed;
    std::istringstream in(readFile(declared));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) listed.insert(line);
    if (listed != written)
        throw RecipeError("the build declares other sounds than the recipes name (" + declared.string() +
                          "): run cmake again");
}

// Renders every effect and piece of music of src into the run folder; 1 when one failed.
int renderAll(const fs::path& src, const fs::path& run, const fs::path& declared) {
    std::vector<Effect> effects = Effects::parse(readFile(src / "effects.txt"));
    std::vector<Track> tracks = Track::parse(readFile(src / "tracks.txt"));
    std::set<std::string> trackIds;
    for (const Track& t : tracks) trackIds.insert(t.id);
    if (musicList(src / "music.txt") != trackIds)
        throw RecipeError("music.txt must name exactly the tracks of tracks.txt");
    if (!declared.empty()) checkDeclared(declared, filesWritten(effects, tracks));
    for (const char* folder : {"sound", "data"})
        for (const auto& line : outputs::OutputFolder::make(run.string(), folder)) std::printf("%s\n", line.c_str());

    // Every sound is independent: render them on all cores.
    Synth synth(kRate);
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    const size_t jobs = effects.size() + tracks.size();
    auto work = [&] {
        for (size_t i; (i = next++) < jobs && !failed;) {
            try {
                if (i < effects.size()) {
                    const Effect& e = effects[i];
                    OggWriter::write((run / "sound" / (e.id + ".ogg")).string(), renderEffect(e, synth), kRate, 0.4f);
                } else {
                    const Track& t = tracks[i - effects.size()];
                    std::vector<float> pcm = Composer(t, synth).render();
                    Synth::normalize(pcm, 0.85f);
                    OggWriter::write((run / "sound" / (t.id + ".ogg")).string(), pcm, kRate, 0.2f);
                }
            } catch (const std::exception& ex) {
                std::fprintf(stderr, "quorveld_sound: %s\n", ex.what());
                failed = true;
            }
        }
    };
    std::vector<std::thread> pool;
    unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned k = 0; k < n; ++k) pool.emplace_back(work);
    for (auto& th : pool) th.join();
    if (failed) return 1;

    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<volumes>\n";
    for (const Effect& e : effects)
        xml += "  <volume name=\"" + e.id + "\" value=\"" + std::to_string(e.volume) + "\"/>\n";
    for (const Track& t : tracks)
        xml += "  <volume name=\"" + t.id + "\" value=\"" + std::to_string(t.volume) + "\"/>\n";
    xml += "</volumes>\n";
    outputs::OutputFile::write((run / "data" / "volume.xml").string(), xml);
    std::printf("quorveld_sound: %zu effects, %zu pieces of music\n", effects.size(), tracks.size());
    return 0;
}

} // namespace
} // namespace sound

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: quorveld_sound <assets/sound folder> <run folder> [<declared files>]\n");
        return 2;
    }
    try {
        return sound::renderAll(argv[1], argv[2], argc == 4 ? argv[3] : "");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorveld_sound: %s\n", e.what());
        return 1;
    }
}
