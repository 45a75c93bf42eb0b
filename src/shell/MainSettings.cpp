// The player's options in the settings store "settings": read at start, each value held
// to its range, and written by every setter, at once or, while another copy of the game
// holds the settings, on the first frame that finds them free (no frame waits for it). An
// option takes effect whether or not the store keeps it: a volume turned down on a full
// disk is turned down for this run. A write that fails tells the player what failed and
// where, once until a write succeeds again, so that a run of changes on a full disk brings
// one box, not one a click.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "kit/SettingsStore.h"
#include "shell/Main.h"

namespace {

// The ranges the options window keeps each value in; a stored value outside is held to them.
constexpr double VOLUME_MIN = 0, VOLUME_MAX = 1, VOLUME_DEFAULT = 1;
constexpr int HELP_FIRST = 0, HELP_FINISHED = 999;

constexpr const char* NOT_SAVED = "Your settings could not be saved";
constexpr const char* CANNOT_BE_SAVED = "Your settings cannot be saved";
constexpr const char* UNREADABLE = "Your settings file is damaged and is left as it is";
constexpr const char* BUSY =
    "Your settings could not be saved: another copy of the game is busy with them. They are saved as soon as it "
    "is done; what you change holds meanwhile.";
constexpr const char* HOLD_FOR_THE_RUN = ". What you change holds until the game closes.";

// The store whose failure the player was last told of; reset by a write that succeeds.
std::weak_ptr<kit::SettingsStore>& toldNotSaved() {
    static std::weak_ptr<kit::SettingsStore> store;
    return store;
}

// "<what> (<why>). What you change holds ...", the reason as the kit words it
// ("Cannot write "<file>": No space left on device") begun in lower case.
std::string failureText(const char* what, std::string why) {
    if (!why.empty()) why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
    return std::string(what) + (why.empty() ? "" : " (" + why + ")") + HOLD_FOR_THE_RUN;
}

void tellNotSaved() {
    if (toldNotSaved().lock() == Main::settings) return;
    toldNotSaved() = Main::settings;
    Main::showMessage(failureText(NOT_SAVED, Main::settings->lastError()));
}

// The frames a store's changes have waited for another writer's lock.
struct Waited {
    std::weak_ptr<kit::SettingsStore> store;
    int frames = 0;
};
Waited& waited() {
    static Waited w;
    return w;
}

// A write landed: the next failure is news again.
void saved() {
    toldNotSaved().reset();
    waited() = {};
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
bool Main::storeSettings(const std::vector<kit::SettingChange>& changes) {
    if (!settings) return true;
    if (settings->update(changes)) {
        if (!settings->waiting()) saved();
        return true;
    }
    tellNotSaved();
    return false;
}

bool Main::storeSetting(const std::string& key, kit::SettingValue value) {
    return storeSettings({{key, std::move(value)}});
}

bool Main::removeSetting(const std::string& key) { return storeSettings({{key, std::nullopt}}); }

void Main::settleSettings() {
    if (!settings || !settings->waiting()) return;
    const bool titleShown = instance && instance->toMainMenuDone;
    if (!settings->retry()) {
        waited() = {};
        if (titleShown) reportSettingsDamage();  // a damaged file left where it was, if it was that
        tellNotSaved();
        return;
    }
    if (!settings->waiting()) {
        saved();
        if (titleShown) reportSettingsDamage();
        return;
    }
    Waited& w = waited();
    if (w.store.lock() != settings) w = {settings, 0};
    if (++w.frames != SETTINGS_PATIENCE_FRAMES || toldNotSaved().lock() == settings) return;
    toldNotSaved() = settings;
    showMessage(BUSY);
}

void Main::flushSettings() {
    if (settings && !settings->flush(std::chrono::milliseconds(kit::SettingsStore::LOCK_WAIT_MS)))
        std::fprintf(stderr, "Settings not saved at the end: another copy of the game is busy with them\n");
}

void Main::reportSettingsDamage() {
    static std::weak_ptr<kit::SettingsStore> told;  // the store already reported
    if (!settings || told.lock() == settings) return;
    if (!settings->refusal().empty()) {
        told = toldNotSaved() = settings;  // no write will be made: this says so once
        showMessage(failureText(CANNOT_BE_SAVED, settings->refusal()));
        return;
    }
    if (settings->damage().empty()) return;
    const std::string& aside = settings->asidePath();
    // Not replaced yet: told on the frame it is (settleSettings). Or another copy of the
    // game replaced it first, and has told its player.
    if (aside.empty() && settings->lastError().empty()) return;
    told = settings;
    if (aside.empty()) {
        toldNotSaved() = settings;
        showMessage(failureText(UNREADABLE, settings->lastError()));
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
    battle_frames = frames;
    return storeSetting("battle_speed", frames);
}

bool Main::setOnScreenKeyboard(bool on) {
    onscreen_keyboard = on;
    return storeSetting("onscreen_keyboard", on);
}

bool Main::setFullscreen(bool on) {
    fullscreen_mode = on;
    applyDisplayState();
    // What the window reached is stored: a display that cannot show full screen keeps the
    // game in its window, and says so.
    const bool stored = storeSetting("fullscreen", fullscreen_mode);
    if (on && !fullscreen_mode) showMessage("Full screen is not available on this display.");
    return stored;
}

bool Main::setBGMVol(double v) {
    hearBGMVol(v);
    return storeSetting("bgm_vol", v);
}

void Main::hearBGMVol(double v) {
    BGM_VOL = v;
    applyMusicVolume();
}

bool Main::setSFXVol(double v) {
    SFX_VOL = v;
    return storeSetting("sfx_vol", v);
}
