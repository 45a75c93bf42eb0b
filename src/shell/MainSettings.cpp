// The player's options in the settings store "settings": read at start, each value held
// to its range, and written and flushed by every setter.
#include <algorithm>
#include <cmath>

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

// The ranges the options window keeps each value in; a stored value outside is held to them.
constexpr double VOLUME_MIN = 0, VOLUME_MAX = 1, VOLUME_DEFAULT = 1;
constexpr int HELP_FIRST = 0, HELP_FINISHED = 999;

void storeSetting(const char* key, kit::SettingValue v) {
    if (Main::settings) Main::settings->set(key, std::move(v));
}

// The stored number held to [low, high]; the fallback when the key is absent or holds no
// number (an infinite one is held to its end).
double numberSetting(const char* key, double low, double high, double fallback) {
    if (!Main::settings || !Main::settings->has(key)) return fallback;
    double v = Main::settings->get(key).toNumber();
    return std::isnan(v) ? fallback : std::clamp(v, low, high);
}

// The stored number taken as a whole number (toward zero) and held to [low, high].
int wholeSetting(const char* key, int low, int high, int fallback) {
    double v = numberSetting(key, low, high, fallback);
    return static_cast<int>(std::trunc(v));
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
    double bgm = numberSetting("bgm_vol", VOLUME_MIN, VOLUME_MAX, VOLUME_DEFAULT);
    initSoundVolume();
    BGM_VOL = bgm;
    SFX_VOL = numberSetting("sfx_vol", VOLUME_MIN, VOLUME_MAX, VOLUME_DEFAULT);
    BattleRenderer::FRAME_RATE = wholeSetting("battle_speed", BattleRenderer::MIN_FR, BattleRenderer::MAX_FR,
                                              BattleRenderer::FRAME_RATE);
    // The options window stores an empty "help" to start the tutorial afresh: that is step 0.
    SHOW_HELP = settings && settings->has("help") && settings->get("help").isEmpty()
                    ? HELP_FIRST
                    : wholeSetting("help", HELP_FIRST, HELP_FINISHED, SHOW_HELP);
}

void Main::reportSettingsDamage() {
    static std::weak_ptr<kit::SettingsStore> told;  // the store already reported
    if (!settings || settings->damage().empty() || told.lock() == settings) return;
    told = settings;
    const std::string& aside = settings->asidePath();
    if (aside.empty()) {
        showMessage("Your settings file could not be read, so changes to the options will not be kept.");
        return;
    }
    std::string name = aside.substr(aside.find_last_of('/') + 1);
    showMessage("Your settings file was damaged. Every setting that could be read was kept; the old file is now \"" +
                name + "\".");
}

void Main::setHelp(int step) {
    SHOW_HELP = step;
    storeSetting("help", step);
}

void Main::setSpeed(int frames) {
    BattleRenderer::FRAME_RATE = frames;
    storeSetting("battle_speed", frames);
}

void Main::setOnScreenKeyboard(bool on) {
    onscreen_keyboard = on;
    storeSetting("onscreen_keyboard", on);
}

void Main::setFullscreen(bool on) {
    fullscreen_mode = on;
    applyDisplayState();
    // What the window reached is stored: a display that cannot show full screen keeps the
    // game in its window, and says so.
    storeSetting("fullscreen", fullscreen_mode);
    if (on && !fullscreen_mode) showMessage("Full screen is not available on this display.");
}

void Main::setBGMVol(double v) {
    BGM_VOL = v;
    applyMusicVolume();
    storeSetting("bgm_vol", v);
}

void Main::setSFXVol(double v) {
    SFX_VOL = v;
    storeSetting("sfx_vol", v);
}
