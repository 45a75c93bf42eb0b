// The player's options in the settings store "settings": read at start, and written
// and flushed by every setter.
#include "Main.h"
#include "kit/SettingsStore.h"
#include "BattleRenderer.h"

std::shared_ptr<kit::SettingsStore> Main::settings;
int Main::SHOW_HELP = 0;
double Main::SFX_VOL = 0;
double Main::BGM_VOL = 0;
bool Main::fullscreen_mode = false;
bool Main::onscreen_keyboard = false;

namespace {

void store(const char* key, kit::SettingValue v) {
    if (Main::settings) Main::settings->set(key, std::move(v));
}

} // namespace

void Main::openSettings() {
    settings = kit::SettingsStore::getLocal("settings");
    BattleRenderer::SERIALIZE = !settings->has("serialize") || settings->get("serialize").isTrue();
    onscreen_keyboard = settings->get("onscreen_keyboard").isTrue();
    fullscreen_mode = settings->get("fullscreen").isTrue();
    if (fullscreen_mode) applyDisplayState();
}

void Main::readStartSettings() {
    auto number = [](const char* key, double fallback) {
        if (!settings || !settings->has(key)) return fallback;
        double v = settings->get(key).toNumber();
        return v == v ? v : fallback;  // a value that is no number keeps the default
    };
    double bgm = number("bgm_vol", 1.0);
    initSoundVolume();
    BGM_VOL = bgm;
    SFX_VOL = number("sfx_vol", 1.0);
    if (settings && settings->has("battle_speed")) BattleRenderer::FRAME_RATE = settings->get("battle_speed").toInt();
    if (settings && settings->has("help")) SHOW_HELP = settings->get("help").toInt();
}

void Main::setHelp(int step) {
    SHOW_HELP = step;
    store("help", step);
}

void Main::setSpeed(int frames) {
    BattleRenderer::FRAME_RATE = frames;
    store("battle_speed", frames);
}

void Main::setOnScreenKeyboard(bool on) {
    onscreen_keyboard = on;
    store("onscreen_keyboard", on);
}

void Main::setFullscreen(bool on) {
    fullscreen_mode = on;
    applyDisplayState();
    store("fullscreen", on);
}

void Main::setBGMVol(double v) {
    BGM_VOL = v;
    applyMusicVolume();
    store("bgm_vol", v);
}

void Main::setSFXVol(double v) {
    SFX_VOL = v;
    store("sfx_vol", v);
}
