// Sound effects and one piece of music at a time, each at a global volume times its
// own factor from "data/volume.xml"; music changes at once or by a cross-fade. Each
// sound is read once, on its first play, and kept (a damaged one as silence).
#include "kit/Assets.h"
#include "kit/Event.h"
#include "kit/FileDigests.h"
#include "kit/Sound.h"
#include "kit/SoundChannel.h"
#include "kit/Xml.h"
#include "shell/FadeMusic.h"
#include "shell/GameFiles.h"
#include "shell/Main.h"
#include "shell/SoundWatch.h"

std::map<std::string, std::shared_ptr<kit::Sound>> Main::music_cache;
std::map<std::string, double> Main::sound_volume;
std::shared_ptr<kit::SoundChannel> Main::bgmc;
std::string Main::cur_bgm;
int Main::bgm_loops = 0;
double Main::bgm_vol = 0;
bool Main::fade_music = false;

void Main::initSoundVolume() {
    if (auto text = kit::Assets::getText("data/volume.xml")) readSoundVolume(*text);
}

void Main::readSoundVolume(const std::string& xml) {
    auto root = kit::Xml::parseFirstElement(xml);
    if (!root) return;
    for (const auto& e : root->children("volume")) {
        auto name = e.attribute("name"), value = e.attribute("value");
        if (!name || !value) continue;
        try {
            sound_volume[*name] = std::stod(*value) / 100;
        } catch (const std::exception&) {
            // A value that is no number leaves the sound at its full factor.
        }
    }
}

double Main::getSoundVolume(const std::string& id) {
    auto it = sound_volume.find(id);
    return it == sound_volume.end() ? 1.0 : it->second;
}

std::shared_ptr<kit::Sound> Main::getSound(const std::string& id) {
    const std::string file = "sound/" + id + ".ogg";
    try {
        return kit::Assets::getSound(file);
    } catch (const kit::FileCheckError& e) {
        if (beforeFirstFrame()) throw;  // the start names it and ends
        GameFiles::tellPlayingOnWithout(e);
        const bool music = kit::Assets::getLibrary()->typeOf(file) == kit::AssetType::MUSIC;
        return kit::Sound::fromBytes({}, music);  // silent, for no time, never its damaged bytes
    }
}

std::shared_ptr<kit::Sound> Main::getCachedSound(const std::string& id) {
    auto& slot = music_cache[id];
    if (!slot) slot = getSound(id);
    return slot;
}

std::function<void(const std::string&)> SoundWatch::onPlay;

std::shared_ptr<kit::SoundChannel> Main::playSFX(const std::string& id, int loops) {
    if (SoundWatch::onPlay) SoundWatch::onPlay(id);
    auto sound = getCachedSound(id);
    return sound ? sound->play(0, loops, SFX_VOL * getSoundVolume(id)) : nullptr;
}

namespace {

std::shared_ptr<kit::SoundChannel> startMusic() {
    auto sound = Main::getCachedSound(Main::cur_bgm);
    return sound ? sound->play(0, Main::bgm_loops, Main::BGM_VOL * Main::bgm_vol) : nullptr;
}

} // namespace

void Main::playBGM(const std::string& name, int loops, std::function<void()> callback) {
    if (fade_music || name == cur_bgm) return;
    cur_bgm = name;
    bgm_loops = loops;
    double v = getSoundVolume(name);
    if (callback || !bgmc) {
        if (bgmc) bgmc->stop();
        fade_music = false;
        bgm_vol = v;
        bgmc = startMusic();
        if (callback && bgmc) {
            auto channel = bgmc.get();
            bgmc->addEventListener(kit::Event::SOUND_COMPLETE, [channel, callback](kit::Event&) {
                // Only the piece this callback was given for: a later piece has its own.
                if (bgmc.get() != channel) return;
                bgmc->stop();
                bgmc.reset();
                callback();
            });
        }
        return;
    }
    fade_music = true;
    FadeMusic::start(bgmc, v, true);
    bgm_vol = v;
}

void Main::stopBGM() {
    if (fade_music || !bgmc) return;
    fade_music = true;
    cur_bgm.clear();
    FadeMusic::start(bgmc, bgm_vol, false);
}

std::shared_ptr<kit::SoundChannel> Main::playCur() {
    if (bgmc) bgmc->stop();
    fade_music = false;
    bgmc = cur_bgm.empty() ? nullptr : startMusic();
    return bgmc;
}

double Main::maxBGMVol(double v) { return (v < 0 ? bgm_vol : v) * BGM_VOL; }

void Main::applyMusicVolume() {
    if (bgmc && !fade_music) bgmc->setVolume(maxBGMVol());
}

