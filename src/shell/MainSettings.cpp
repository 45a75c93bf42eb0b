// The player's options in the settings store "settings": read at start, each value held
// to its range, and written and flushed by every setter. An option the store cannot keep
// (a full disk, a folder that cannot be written) is not changed, and the player is told
// so once a store.
#include <algorithm>
#include <cmath>

#include "kit/SettingsStore.h"
#include "shell/Main.h"

namespace {

// The ranges the options window keeps each value in; a stored value outside is held to them.
constexpr double VOLUME_MIN = 0, VOLUME_MAX = 1, VOLUME_DEFAULT = 1;
constexpr int HELP_FIRST = 0, HELP_FINISHED = 999;

constexpr const char* NOT_SAVED = "Your settings could not be saved, so the options stay as they were.";
constexpr const char* UNREADABLE =
    "Your settings file could not be read, so the options stay as they are until it can be.";

// The store whose failed write the player was told of: once a store is enough.
std::weak_ptr<kit::SettingsStore>& toldNotSaved() {
    static std::weak_ptr<kit::SettingsStore> store;
    return store;
}

void tellNotSaved() {
    if (toldNotSaved().lock() == Main::settings) return;
    toldNotSaved() = Main::settings;
    Main::showMessage(NOT_SAVED);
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
    serialize_attacks = !settings->has("serialize") || settings->get("serialize").isTrue();
    onscreen_keyboard = settings->get("onscreen_keyboard").isTrue();
    fullscreen_mode = settings->get("fullscreen").isTrue();
    if (fullscreen_mode) applyDisplayState();
}

void Main::readStartSettings() {
    double bgm = numberSetting("bgm_vol", VOLUME_MIN, VOLUME_MAX, VOLUME_DEFAULT);
    initSoundVolume();
    BGM_VOL = bgm;
    SFX_VOL = numberSetting("sfx_vol", VOLUME_MIN, VOLUME_MAX, VOLUME_DEFAULT);
    battle_frames = wholeSetting("battle_speed", BATTLE_FRAMES_MIN, BATTLE_FRAMES_MAX, battle_frames);
    // The options window stores an empty "help" to start the tutorial afresh: that is step 0.
    SHOW_HELP = settings && settings->has("help") && settings->get("help").isEmpty()
                    ? HELP_FIRST
                    : wholeSetting("help", HELP_FIRST, HELP_FINISHED, SHOW_HELP);
}

// With no store open (a stage started without one) a change holds for the run.
bool Main::storeSetting(const std::string& key, kit::SettingValue value) {
    if (!settings) return true;
    if (settings->set(key, std::move(value))) return true;
    tellNotSaved();
    return false;
}

bool Main::removeSetting(const std::string& key) {
    if (!settings) return true;
    if (settings->remove(key)) return true;
    tellNotSaved();
    return false;
}

void Main::reportSettingsDamage() {
    static std::weak_ptr<kit::SettingsStore> told;  // the store already reported
    if (!settings || settings->damage().empty() || told.lock() == settings) return;
    told = settings;
    const std::string& aside = settings->asidePath();
    if (aside.empty()) {
        toldNotSaved() = settings;  // no write will be made: this says so once
        showMessage(UNREADABLE);
        return;
    }
    std::string name = aside.substr(aside.find_last_of('/') + 1);
    showMessage("Your settings file was damaged. Every setting that could be read was kept; the old file is now \"" +
                name + "\".");
}

// The tutorial moves on whatever the store does; only its next start would repeat a step.
void Main::setHelp(int step) {
    SHOW_HELP = step;
    storeSetting("help", step);
}

bool Main::setSpeed(int frames) {
    if (!storeSetting("battle_speed", frames)) return false;
    battle_frames = frames;
    return true;
}

bool Main::setOnScreenKeyboard(bool on) {
    if (!storeSetting("onscreen_keyboard", on)) return false;
    onscreen_keyboard = on;
    return true;
}

bool Main::setFullscreen(bool on) {
    const bool was = fullscreen_mode;
    fullscreen_mode = on;
    applyDisplayState();
    // What the window reached is stored: a display that cannot show full screen keeps the
    // game in its window, and says so. A mode the store cannot keep is left again.
    if (!storeSetting("fullscreen", fullscreen_mode)) {
        fullscreen_mode = was;
        applyDisplayState();
        return false;
    }
    if (on && !fullscreen_mode) showMessage("Full screen is not available on this display.");
    return true;
}

bool Main::setBGMVol(double v) {
    if (!storeSetting("bgm_vol", v)) return false;
    BGM_VOL = v;
    applyMusicVolume();
    return true;
}

bool Main::setSFXVol(double v) {
    if (!storeSetting("sfx_vol", v)) return false;
    SFX_VOL = v;
    return true;
}
