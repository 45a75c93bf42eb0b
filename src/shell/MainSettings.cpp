// The player's options in the settings store "settings": read at start, each value held
// to its range, and written by every setter, at once or, while another copy of the game
// holds the settings, on the first frame that finds them free (no frame waits for it). An
// option takes effect whether or not the store keeps it: a volume turned down on a full
// disk is turned down for this run. A write that fails tells the player what failed and
// where, once until a write succeeds again, so that a run of changes on a full disk brings
// one box, not one a click; the box that says the settings wait for another copy is no
// such telling, and a failure after it is told. A change that waited while another copy's
// change of the same option was saved yields to it: it is told, and holds for the run.
// Something found in the settings file's place as a change is written (a folder) is set
// aside, and told as a damaged file is at start.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "kit/MessageBox.h"
#include "kit/SettingsStore.h"
#include "shell/GameInfo.h"
#include "shell/Main.h"

namespace {

// The ranges the options window keeps each value in; a stored value outside is held to them.
constexpr double VOLUME_MIN = 0, VOLUME_MAX = 1, VOLUME_DEFAULT = 1;
constexpr int HELP_FIRST = 0, HELP_FINISHED = 999;

constexpr const char* NOT_SAVED = "Your settings could not be saved";
constexpr const char* CANNOT_BE_SAVED = "Your settings cannot be saved";
constexpr const char* DAMAGED_LEFT = "Your settings file is damaged and is left as it is";
constexpr const char* BUSY =
    "Your settings could not be saved: another copy of the game is busy with them. They are saved as soon as it "
    "is done; what you change holds meanwhile.";
constexpr const char* HOLD_FOR_THE_RUN = ". What you change holds until the game closes.";
constexpr const char* CANNOT_BE_READ = "Your settings cannot be read";
constexpr const char* STARTED_ON_DEFAULTS =
    ". The game starts on its defaults and leaves your settings file as it is; what you change holds until the game "
    "closes.";
constexpr const char* NOT_SAVED_AT_THE_END =
    "Your settings were not saved: another copy of the game was still busy with them when this one closed.";
constexpr const char* OVERTAKEN_CHOICE_SAVED = " while your change waited for it, and its choice is saved.";
constexpr const char* YOURS_HOLDS = " Yours holds until the game closes.";

// What the player calls each option the game stores (the options window's captions).
struct OptionName {
    const char* key;
    const char* name;
};
constexpr OptionName OPTION_NAMES[] = {
    {"bgm_vol", "Music Volume"},
    {"sfx_vol", "Sound Volume"},
    {"battle_speed", "Speed"},
    {"serialize", "Show Every Attack"},
    {"help", "Show Tutorial"},
    {"fullscreen", "View Fullscreen"},
    {"font_res", "Use High Res Font"},
    {"onscreen_keyboard", "Onscreen Keyboard"},
    {"tessary_user", "your Tessary/Net login"},
    {"tessary_pass", "your Tessary/Net login"},
};

// The options of those keys in the player's words, each once, in the options window's
// order (a key of no option's last, as it is).
std::string optionNames(const std::vector<std::string>& keys) {
    std::vector<std::string> names;
    auto add = [&names](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    auto named = [](const std::string& key) {
        return std::any_of(std::begin(OPTION_NAMES), std::end(OPTION_NAMES), [&](const auto& o) { return key == o.key; });
    };
    for (const auto& o : OPTION_NAMES)
        if (std::find(keys.begin(), keys.end(), o.key) != keys.end()) add(o.name);
    for (const auto& key : keys)
        if (!named(key)) add(key);
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return out;
}

// The store whose failure the player was last told of; reset by a write that succeeds.
std::weak_ptr<kit::SettingsStore>& toldNotSaved() {
    static std::weak_ptr<kit::SettingsStore> store;
    return store;
}

// "<what> (<why>). What you change holds ...", the reason as the kit words it
// ("Cannot write "<file>": No space left on device") begun in lower case.
std::string failureText(const char* what, std::string why, const char* after = HOLD_FOR_THE_RUN) {
    if (!why.empty()) why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
    return std::string(what) + (why.empty() ? "" : " (" + why + ")") + after;
}

void tellNotSaved() {
    if (toldNotSaved().lock() == Main::settings) return;
    toldNotSaved() = Main::settings;
    Main::showMessage(failureText(NOT_SAVED, Main::settings->lastError()));
}

// What is said of changes that waited while another copy of the game saved its own change
// of the same options: its values are saved.
std::string overtakenText(const std::vector<std::string>& keys) {
    return "Another copy of the game changed " + optionNames(keys) + OVERTAKEN_CHOICE_SAVED;
}

// The player's values hold for the run.
void tellOvertaken() {
    const auto& keys = Main::settings->overtaken();
    if (keys.empty()) return;
    Main::showMessage(overtakenText(keys) + YOURS_HOLDS);
}

std::string setAsideText(const std::string& aside) {
    const std::string name = aside.substr(aside.find_last_of('/') + 1);
    return "Your settings file was damaged. Every setting that could be read was kept; the old file is now \"" + name +
           "\".";
}

// What a write found in the settings file's place and set aside, as at start.
void tellFoundAside() {
    if (!Main::settings->foundAside().empty()) Main::showMessage(setAsideText(Main::settings->foundAside()));
}

// The frames a store's changes have waited for another writer's lock (the player is told
// once they reach SETTINGS_PATIENCE_FRAMES).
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
        tellOvertaken();
        tellFoundAside();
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
        tellOvertaken();
        tellFoundAside();
        if (titleShown) reportSettingsDamage();
        return;
    }
    Waited& w = waited();
    if (w.store.lock() != settings) w = {settings, 0};
    if (++w.frames == SETTINGS_PATIENCE_FRAMES) showMessage(BUSY);
}

void Main::flushSettings(const std::function<bool()>& meanwhile) {
    if (!settings || !settings->waiting()) return;
    const auto keys = settings->waitingKeys();  // none when only a damaged file's replacement waits
    if (settings->flush(std::chrono::milliseconds(kit::SettingsStore::LOCK_WAIT_MS), meanwhile)) {
        std::string said;
        if (!settings->overtaken().empty()) said = overtakenText(settings->overtaken());
        if (!settings->foundAside().empty()) said += (said.empty() ? "" : "\n\n") + setAsideText(settings->foundAside());
        if (!said.empty()) kit::MessageBox::showLastError(GameInfo::TITLE, said);
        return;
    }
    if (keys.empty()) return;  // the next start replaces the damaged file
    const std::string said =
        settings->waiting() ? NOT_SAVED_AT_THE_END : failureText(NOT_SAVED, settings->lastError(), ".");
    kit::MessageBox::showLastError(GameInfo::TITLE, said + " Not saved: " + optionNames(keys) + ".");
}

void Main::reportSettingsDamage() {
    static std::weak_ptr<kit::SettingsStore> told;  // the store already reported
    if (!settings || told.lock() == settings) return;
    if (!settings->refusal().empty()) {
        told = toldNotSaved() = settings;  // no write will be made: this says so once
        showMessage(failureText(CANNOT_BE_SAVED, settings->refusal()));
        return;
    }
    if (!settings->unreadable().empty()) {
        // A change is written only once the file reads: the first that cannot be is told too.
        told = settings;
        showMessage(failureText(CANNOT_BE_READ, settings->unreadable(), STARTED_ON_DEFAULTS));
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
        showMessage(failureText(DAMAGED_LEFT, settings->lastError()));
        return;
    }
    showMessage(setAsideText(aside));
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
