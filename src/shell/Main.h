#pragma once
// The game controller: the one object under which the whole game is drawn, and in its
// static fields the game's global state and the services every part of the game shares.
// The operations are split into files by concern. The services every screen uses (state,
// options, sound, files, assets, the core sheet, input, display) are in shell/ and need no
// screen; what opens windows and screens (the window stack, message boxes, start-up, the
// title and pause menus, new games, areas, battles, saves, game over) is in controller/,
// above the screens it opens.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/ByteArray.h"
#include "kit/Geometry.h"
#include "kit/SettingValue.h"
#include "kit/Sprite.h"
#include "shell/ScreenView.h"

namespace kit {
class BitmapData;
class CompressedFile;
class CrashReporter;
class Event;
class Graphics;
class KeyboardEvent;
class MouseEvent;
class SettingsStore;
class Sound;
class SoundChannel;
class Stage;
class Tilesheet;
}
namespace world {
class Area;
class AreaRenderer;
}
namespace ui {
class DialogBox;
class Window;
}
class Battle;
class FadeMusic;
namespace help {
class BounceHelp;
}
class Deity;
class Follower;
class FollowerType;
class BattleRenderer;
namespace map {
class MapRenderer;
}

// A save slot or data file that could not be written or read; the text says why, error()
// the system's error number as the kit gave it (ELOOP: a link where none is followed), or 0.
class SaveError : public std::runtime_error {
public:
    explicit SaveError(const std::string& what, int error = 0) : std::runtime_error(what), error_(error) {}
    int error() const { return error_; }

private:
    int error_;
};

class Main : public kit::Sprite {
public:
    // The logical screen and the fixed sheet sections.
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 224;
    static constexpr int DRAG_DELTA = 16;
    static constexpr uint32_t LINK_COL = 0xFFE981;
    static constexpr uint32_t DISABLED_COL = 0x666666;
    static constexpr int ATTR_ST = 8;
    static constexpr int MISC_ST = 40;
    static constexpr int FOLLOWER_ST = 52;
    static constexpr int TILE_SIZE = 32;
    static constexpr int VERSION = 15;

    // ---- Game state of the current game (set by a new game or a load) ----
    static int gold;
    static double loadTime;
    static double stTime;
    static std::shared_ptr<Deity> player;
    static std::vector<std::shared_ptr<Follower>> player_team;
    static std::vector<std::shared_ptr<Follower>> player_reserves;
    static std::vector<std::shared_ptr<Follower>> player_list;
    static std::vector<int> known_follower;
    static std::vector<int> own_follower;
    static std::vector<int> item_list;
    static std::vector<int> equipment_list;
    static std::vector<int> book_list;
    static int header_pos;
    // Puts the state of one game back as the program starts it: no player, no
    // followers, empty counts and bestiary, no gold, the play clock and the header
    // position at 0, and nothing of the game left pending on screen (the tutorial
    // bubble, an object placement). A new game and a load start from here, so no
    // field of the previous game survives into the next. (Every static of a run goes back
    // with harness/FreshRun.)
    static void resetGame();

    // ---- Player, party and followers ----
    static void ownFollower(const Follower& f);
    static void loseFollower(const Follower& f);
    static void viewFollower(const Follower& f);
    static void _viewFollower(int kind, int value);
    static int getOwnFollower(int kind);
    static int getKnownFollower(int kind);
    static void setReserve(std::vector<std::shared_ptr<Follower>> list) { player_reserves = std::move(list); }
    static void setFollowerList(std::vector<std::shared_ptr<Follower>> list) { player_list = std::move(list); }
    static void setActive(std::vector<std::shared_ptr<Follower>> list);
    static bool setActiveSwap(std::vector<std::shared_ptr<Follower>> list);
    static void damageActiveFollowers(double amount, int type);
    // The item a party climbs out of a quest with.
    static constexpr int ROPE_ITEM = 6;
    static void useRope();
    // Adds n of an item to the player's stock. An item of use in battle that the player
    // did not hold before goes on the deity's hotbar, where a newly learnt spell would.
    static void gainItems(int id, int n);
    // Plain reads of the player's fields.
    static std::shared_ptr<Deity> getPlayer() { return player; }
    static std::vector<std::shared_ptr<Follower>>& getPlayerTeam() { return player_team; }
    static std::vector<std::shared_ptr<Follower>>& getPlayerReserves() { return player_reserves; }
    static std::vector<std::shared_ptr<Follower>>& getPlayerList() { return player_list; }
    static std::vector<int>& getItems() { return item_list; }
    static std::vector<int>& getEquipment() { return equipment_list; }
    static std::vector<int>& getBooks() { return book_list; }
    // Designed kinds read from "custom_followers"; a damaged file gives the kinds before the damage.
    static std::vector<std::shared_ptr<FollowerType>> getAddTypes();
    static void addFollowerType(const std::shared_ptr<FollowerType>& kind);
    // A new game: the state below, then the world map as the view; then runs once the
    // player has read what the new game had to tell (at once when nothing).
    // Defined by the controller (controller/MainMapFlow.cpp).
    virtual void initPlayer(const std::string& name, int gender, int alignment, int kind,
                            std::function<void()> then = {});
    // The state of a new game (everything initPlayer does short of showing the map).
    // Answers what the player must be told: a designs file that cannot be read, without
    // whose kinds the game starts (the file is left as it is).
    static std::vector<std::string> newGame(const std::string& name, int gender, int alignment, int kind);
    // The party's tile when an area is the current view; nothing elsewhere.
    static std::optional<kit::Point> partyTile();

    // ---- Areas and battles ----
    // The first three drive the area and battle screens and are the controller's
    // (controller/MainAreaFlow.cpp, MainBattleFlow.cpp), so the shell includes no screen; so
    // is the end of a battle (controller/MainBattle.cpp).
    // Shows the area with the team standing on tile (x, y): its view, mini-map and music,
    // the tutorial's area hints, then the area's own entry actions.
    virtual void enterArea(std::shared_ptr<world::Area> area, int x, int y, bool transition = true);
    // Heals everyone, returns to the world map and, when asked, autosaves there.
    virtual void leaveArea(bool save = true);
    // Starts the battle and shows it; followers above the deity's level each get a warning.
    virtual void startBattle(std::shared_ptr<Battle> battle, int locationKind, std::function<void()> onEnd,
                             bool boss);
    // Settles a finished battle and shows its results; onEnd runs when they are closed, or
    // onDefeat after the game-over screen when nobody is left.
    virtual void endBattle(Battle& battle, std::function<void()> onEnd, std::function<void()> onDefeat);
    // Gives the player a follower of a converted one's kind and level.
    static void convertFollower(const Follower& converted, std::vector<std::shared_ptr<Follower>>& newKinds);
    // The settlement of endBattle: experience, levels, the team rebuilt, retreats,
    // conversions. Returns the result lines, or nothing when the player's side is gone.
    static std::optional<std::vector<std::string>> settleBattle(Battle& battle,
                                                                std::vector<std::shared_ptr<Follower>>& newKinds);
    // Shows texts one after another, each in its own box; then runs done.
    static void showMessages(std::vector<std::string> texts, std::function<void()> done = {});

    // ---- The saved game ----
    // Appends the running game's stream (writeGame); sets header_pos.
    static void save(kit::ByteArray& bytes);
    // Writes the running game's stream and answers where its head ends. The controller
    // sets it (SavedGame::write) as the game's classes are initialised, so that the shell
    // and the windows that save need none of the screens a saved game reads from.
    using WriteGame = int (*)(kit::ByteArray& bytes);
    static WriteGame writeGame;
    // Reads a whole stream and, only when it is sound, makes it the running game and
    // shows where it was saved: inside its location at the saved tile, or on the world
    // map. A damaged stream shows "Corrupted Save File", changes nothing and answers false.
    // Without reportFailure the refusal is silent (the caller has its own way out).
    static bool load(kit::ByteArray& bytes, bool reportFailure = true);
    // Writes the running game to the slot "autosave"; a failed write is told (tellGameNotSaved).
    static bool autosave();
    // The game as it stood when the player last saved it to a slot or loaded it, so that
    // quitting can tell whether anything would be lost: noted by the save screen and by
    // every load, forgotten by a new game. The play clock and the map's scroll do not count.
    static void noteSaved();
    static bool unchangedSinceSaved();
    static std::optional<uint64_t> saved_print;  // the digest noted (SavedGame::fingerprint)
    // Tells the player that a save failed: "The game could not be saved!" opens at the start
    // of a frame and stays due until the player has closed it, so that neither a change of
    // view nor another window queued meanwhile takes it away unseen.
    static void tellGameNotSaved();
    static bool game_not_saved_due;                               // told, not closed yet
    static std::weak_ptr<kit::DisplayObject> game_not_saved_box;  // the box telling it, while it is there
    // The slot autosave writes; a new game keeps the last one aside (KeptAutosaves).
    static constexpr const char* AUTOSAVE = "autosave";

    // ---- Frame and input state ----
    // Frames run since the start (the splash, the lights and the waves follow it).
    static int ct;
    // No frame has run yet: the start is still reading what its first frame needs.
    static bool beforeFirstFrame() { return ct == 0; }
    // This frame's directions (0 left, 1 up, 2 right, 3 down), rebuilt once a frame.
    static std::array<bool, 4> key_dir;
    // Raw state of the arrow keys (0..3) and A, W, D, S (4..7): 0 up, 1 held,
    // 2 released but not yet seen by a frame.
    static std::array<int, 8> _key_dir;
    static bool mouse_pressed;
    // A press came since the last frame ended. It counts as input for that one frame even
    // when its release came first: a quick click (pressed and released between two
    // frames) is seen, as a quick tap of a direction key is.
    static bool mouse_tapped;
    // Records a direction key pressed or released (kit key codes); other keys are ignored.
    static void directionKeyDown(int keyCode);
    static void directionKeyUp(int keyCode);
    // Rebuilds key_dir from the raw state and forgets the releases (and the mouse's tap)
    // it has seen.
    static void updateKeyDir();
    static bool _getKeyDir(int direction);
    // The mouse button or a direction key is pressed, or was tapped since the last frame.
    static bool inputPressed();
    // As inputPressed, without the mouse's tap: what is still held.
    static bool inputHeld();
    // The stage's mouse and keys drive the state above (and Escape the window stack)
    // for as long as this controller lives.
    void listenToInput(kit::Stage& stage);
    // Forgets every press and held key, as when the stage is left for another.
    static void releaseAllInput();

    // ---- Window layout (Main.resize) ----
    // Where the logical screen lies in a stage of the given size: its scale (a multiple
    // of 1/32), its final position (after the half-pixel shift) and the black bars.
    struct Layout {
        double scale = 0;
        double x = 0, y = 0;
        std::vector<kit::Rectangle> bars;
    };
    static Layout layoutFor(double stageWidth, double stageHeight);
    static double scale;

    // ---- Settings store "settings" and its mirrors ----
    static std::shared_ptr<kit::SettingsStore> settings;
    static int SHOW_HELP;
    static double SFX_VOL;
    static double BGM_VOL;
    static bool fullscreen_mode;
    static bool onscreen_keyboard;
    // The battle screen's pace, kept with the options (the screen names them
    // BattleRenderer::FRAME_RATE and SERIALIZE): frames per battle step ("battle_speed"),
    // and whether a tick's attacks are shown one after another ("serialize").
    static constexpr int BATTLE_FRAMES_MIN = 16, BATTLE_FRAMES_MAX = 48, BATTLE_FRAMES_DEFAULT = 24;
    static int battle_frames;
    static bool serialize_attacks;
    // Opens the store and reads "serialize", "onscreen_keyboard" and "fullscreen".
    static void openSettings();
    // Reads "bgm_vol" (and the per-sound volume table), "sfx_vol", "battle_speed" and "help",
    // each held to the range the options window keeps it in.
    static void readStartSettings();
    // Once the title shows: tells the player, once a store, when the settings file was
    // damaged (what was readable is kept, the file itself moved aside), could not be read
    // (closed to the player: left as it is, the game on its defaults), or was refused (a
    // folder of another user's, no home folder).
    static void reportSettingsDamage();
    // Writes the keys (no value removes one) in one write, at once or, while another copy
    // of the game holds the settings, on a later frame (settleSettings): no frame waits
    // for it. Answers whether they are kept (written or waiting). A write that fails tells
    // the player what failed and where, once until a write succeeds again.
    static bool storeSettings(const std::vector<kit::SettingChange>& changes);
    static bool storeSetting(const std::string& key, kit::SettingValue value);
    static bool removeSetting(const std::string& key);
    // Each frame: writes what waits for the settings' lock if it is free now; tells the
    // player once when it has waited SETTINGS_PATIENCE_FRAMES (another copy of the game
    // is busy with the settings), and what failed when the write fails.
    static void settleSettings();
    static constexpr int SETTINGS_PATIENCE_FRAMES = 5 * 24;  // five seconds of frames
    // At the end of a run, however it ends (the window closed, the title's Exit, SIGTERM,
    // SIGHUP): writes what waits, waiting for the other copy's lock LOCK_WAIT_MS at most,
    // and tells the player which options were not saved, if any, and which yielded to
    // another copy's change (in the window system's message box, and on standard error
    // where no box can be shown). While it waits, meanwhile runs about once a frame (the
    // window kept drawn); answering true (the player insists on ending) ends the wait.
    static void flushSettings(const std::function<bool()>& meanwhile = {});
    // Ends the run as closing the window does: the window's loop ends after this frame,
    // and the end of the run (flushSettings) follows.
    static void quit();
    // The tutorial's step.
    static void setHelp(int step);
    // Each option setter changes its field (an option the store cannot keep holds for the
    // run) and writes its key; it answers whether the key was written.
    static bool setSpeed(int frames);
    static bool setOnScreenKeyboard(bool on);
    // Stores the state the window reached: on a display without a window manager the
    // game stays in its window, and says so.
    static bool setFullscreen(bool on);
    static bool setBGMVol(double v);
    // The music's volume in force without storing it (a volume being dragged).
    static void hearBGMVol(double v);
    static bool setSFXVol(double v);
    static std::shared_ptr<kit::SettingsStore> getSettings() { return settings; }
    static bool onScreenKeyboard() { return onscreen_keyboard; }
    static bool isFullscreen() { return fullscreen_mode; }
    static double getBGMVol() { return BGM_VOL; }
    static double getSFXVol() { return SFX_VOL; }

    // ---- Assets by id ("data/core.png", "data/items", ...) ----
    // Images are cached by id; bytes and texts are read anew. An id the manifest does
    // not name is logged and gives a null image, empty bytes or an empty text.
    static std::shared_ptr<kit::BitmapData> getImage(const std::string& id);
    static kit::ByteArray getBytes(const std::string& id);
    // Reads the catalogue asset `id` with its reader. A missing or damaged file throws
    // CatalogueError naming it, and the catalogue keeps what it held.
    static void loadCatalogue(const std::string& id, void (*init)(kit::ByteArray&));
    static std::string getText(const std::string& id);

    // ---- Core sprite sheet "data/core.png" ----
    static int EQUIPMENT_ST, ITEM_ST, SKILL_BG, SKILL_ST, PROJECTILE_ST, TILE_ST, AUTO_TILE_ST, FRAME_X, FRAME_Y;
    // The designed kinds' section, kept with them (CustomFollower::sheet_start).
    static int& CUSTOM_FOLLOWER_ST;
    static std::shared_ptr<kit::Tilesheet> core;
    static std::shared_ptr<kit::BitmapData> core_img;
    // Lays out the sheet's sections from the catalogue sizes (built-in kinds only).
    static void setSheetStarts(int followers, int equipment, int items, int books, int skills,
                               int customLength, int autotileSt);
    // Cuts an image into the sheet's tiles (frame pieces, quarter icons, whole cells,
    // autotile quarters) by the current section starts.
    static std::shared_ptr<kit::Tilesheet> cutCore(std::shared_ptr<kit::BitmapData> image);
    static std::shared_ptr<kit::BitmapData> getCore();
    static int getCoreTileIndex(int i) { return i - 32; }
    // Draws (x, y, sheet index) triples.
    static void drawCore(kit::Graphics& g, const std::vector<double>& data);
    static void drawCoreRev(kit::Graphics& g, double x, double y, int i);
    // A new sprite showing sheet index i with its top-left corner at the sprite's origin.
    static std::shared_ptr<kit::Sprite> createCoreSprite(int i);
    static int getAttr(int i) { return ATTR_ST + i; }
    static int getMisc(int i) { return MISC_ST + i; }
    static int getBaseFollowerImage(int i) { return FOLLOWER_ST + i; }
    static int getEquipmentImage(int i) { return EQUIPMENT_ST + i; }
    static int getItemImage(int i) { return ITEM_ST + i; }
    static int getSkillBG(int i) { return SKILL_BG + i; }
    static int getSkillImage(int i) { return SKILL_ST + i; }
    static int getProjectile(int i) { return PROJECTILE_ST + i; }
    static int getCustomFollowerImage(int i) { return CUSTOM_FOLLOWER_ST + i; }
    static int getTile(int i) { return TILE_ST + i; }
    static int getAutoTile(int a, int q) { return AUTO_TILE_ST + 24 * a + q; }
    static int getBGForType(int t);
    static uint32_t getTransparent() { return 0; }
    static uint32_t getColor(uint32_t rgb, uint32_t alpha) { return (alpha << 24) | (rgb & 0xFFFFFF); }

    // ---- Save files and compression ----
    static constexpr const char* SAVES_DIR = "./saves";
    static constexpr const char* DATA_DIR = "./data";
    // Whether a slot name can be used as a file name in the saves folder.
    static bool isValidSlotName(const std::string& name);
    static void saveFile(const std::string& name, const kit::ByteArray& bytes);
    // Writes a new slot under that name only if nothing stands there as it is written
    // (another copy of the game may have saved there since the slots were listed), never
    // over it; answers false, writing nothing, when something does. SaveError as saveFile.
    static bool saveNewFile(const std::string& name, const kit::ByteArray& bytes);
    static kit::ByteArray loadFile(const std::string& name);
    // A slot's saved game, read from its start only as far as the reader asks: a preview
    // reads its head, a load stops where the stream ends. SaveError when the slot is no
    // regular file of a size a save could have, and when a kept autosave's name is a link
    // (KeptAutosaves: no link is read as a kept autosave).
    static std::unique_ptr<kit::CompressedFile> openSave(const std::string& name);
    static bool saveExists(const std::string& name);
    // Leftovers of saves cut off half-way are removed on the way (kit::Files).
    static std::vector<std::string> listSaves();
    static int compareDate(const std::string& a, const std::string& b);
    static void saveData(const std::string& name, const kit::ByteArray& bytes);
    static std::optional<kit::ByteArray> loadData(const std::string& name);
    static void saveBytes(const std::string& path, const kit::ByteArray& bytes);
    static kit::ByteArray loadBytes(const std::string& path);
    static std::string getDir(const std::string& name);
    static void compress(kit::ByteArray& bytes);
    static void uncompress(kit::ByteArray& bytes);
    static double getTime();
    static double getPlayTime();

    // ---- Start-up and the two layers of the logical screen ----
    static Main* instance;
    // The running controller, for callbacks that may outlive it: they lock it and act
    // only while it lives (an address is no proof of that; a new one may reuse it).
    static std::weak_ptr<Main> current() { return instance ? instance->sharedAs<Main>() : nullptr; }
    // The stage the game is shown on, or none while no game runs.
    static kit::Stage* gameStage() { return instance ? instance->stage() : nullptr; }
    // The view container (scaled and centred) and the mask layer with the black bars, one
    // shape a bar.
    std::shared_ptr<kit::Sprite> inner;
    std::shared_ptr<kit::Sprite> top;
    bool inited = false;
    // Makes the executable's folder the working folder, sets up the crash reporter and
    // the settings, and puts a new controller on the stage.
    static std::shared_ptr<Main> main(kit::Stage& stage);
    // The settings and a new controller on the stage (what main does after the folder
    // and the crash reporter). From then on a write past a limit on a file's size fails
    // as on a full disk (SIGXFSZ ignored), never ending the process.
    static std::shared_ptr<Main> start(kit::Stage& stage);
    // Whether the catalogues have been loaded (by the first toMainMenu).
    static bool cataloguesLoaded;
    static constexpr int SPLASH_FRAMES = 48;
    Main();
    ~Main() override;
    virtual void resize(kit::Event* e = nullptr);
    virtual double getScale() const;
    virtual double getRotation() const;
    virtual kit::Sprite* getInner() const { return inner.get(); }
    virtual void init();
    virtual void doInit();
    // The crash reporter's data hook: attaches the current autosave as "currentsave.sav".
    static void setData(kit::CrashReporter& reporter);

    // ---- The frame and the stage's input ----
    // The per-frame tick, after every view and window: counts the frame, shows the
    // window queued for it and the top window's controls alone, rebuilds key_dir,
    // and leads from the splash to the title.
    static void incCt();
    // Once, at the end of the splash: input handlers, catalogues, sheet sections, title.
    virtual void toMainMenu();
    static bool isLobby() { return false; }
    // Escape released: closes the top window, cancels a placement, or opens the menu.
    // Answers whether the key was used (its propagation is then stopped).
    static bool escape();

    // ---- The view and the window stack ----
    // The stack of modal windows, bottom first; a null entry is a pause token. Each
    // entry owns its window, so a window lives until it has left the stack and any close
    // under way has returned. A window puts itself on the stack as it is constructed,
    // before it has a shared owner: that plain entry becomes an owning one the next time
    // the stack is used (adoptMenus), and is taken off if the window dies unowned.
    static std::vector<std::shared_ptr<ui::Window>> menus;
    // The window shown at the start of the next frame.
    static std::shared_ptr<kit::DisplayObject> open_menu;
    // Makes view the one current view: drops every window (without its close handling)
    // and every overlay; adds the in-game menu button when asked.
    virtual void setView(std::shared_ptr<kit::DisplayObject> view, bool addButton = true);
    virtual kit::DisplayObject* getView() const;
    // The view as a T; null when it is another kind of view or there is none.
    template <class T>
    static T* viewAs() {
        return instance ? dynamic_cast<T*>(instance->getView()) : nullptr;
    }
    // The view when it says it is that kind of screen (shell/ScreenView.h), else null.
    static ScreenView* viewOfKind(ScreenView::Kind kind);
    // Which screen the view is, as the view says.
    static bool isMap();
    static bool isArea();
    static bool isBattle();
    // The views as their classes are the controller's (controller/MainViews.cpp), so that
    // the shell includes no screen.
    // The battle view; raises std::bad_cast when the view is not a battle (ask isBattle first).
    static BattleRenderer& getBattle();
    // The world-map view, likewise (ask isMap first).
    static map::MapRenderer& getMap();
    // The area view, likewise (ask isArea first).
    static world::AreaRenderer& getArea();
    // The battle that the view shows, or null when the view is no battle.
    static Battle* currentBattle();
    // The nearest window among the object's ancestors (not the object itself).
    static ui::Window* getWindow(kit::DisplayObject* object);
    static bool isPaused() { return !menus.empty(); }
    static bool isPaused2();
    // Pushes a window or, with nothing, a pause token.
    static void pause(std::shared_ptr<ui::Window> entry);
    static void unpause(ui::Window* entry);
    static void activateMenu();
    // Once a frame: only the top window shows the controls beside its frame (its close
    // button, a page list's arrows). A window under another takes no click, and its
    // controls would stand beside or under the top one's.
    static void showTopControls();
    static void hideFirst();
    // The entries from the top; the stack still owns them (use at once, do not keep).
    static ui::Window* peekLast();
    static ui::Window* peekSecond();
    static ui::Window* peekThird();
    // From a modal window's constructor and destructor (see menus).
    static void pushMenu(ui::Window* constructing);
    static void forgetMenu(ui::Window* dying);
    // Turns the plain entries of windows now held by shared pointers into owning ones.
    static void adoptMenus();
    static void closeLast();
    // Closes windows from the top until the stack is empty or one refuses.
    static void closeAll();
    // Closes from the top down to and including the first window that is a T.
    template <class T>
    static void closeTo() {
        closeToKind([](ui::Window* w) { return dynamic_cast<T*>(w) != nullptr; });
    }
    static void closeToKind(const std::function<bool(ui::Window*)>& isKind);
    static void openMenuLater(std::shared_ptr<kit::DisplayObject> window);
    // Takes the first entry equal to w off the stack and activates the new top.
    static void removeMenu(ui::Window* w);

    // ---- Pause menu ----
    // The tutorial bubble on screen, if any.
    static std::shared_ptr<help::BounceHelp> bounce_help;
    virtual void openMenu();
    virtual void selectMenu(int index);
    virtual void viewLog();
    // The tutorial's step after the first area hint (controller/MainAreaHints.cpp).
    virtual void nextHelp();
    virtual void returnToTitle();
    // The pause menu's last entry: "End Game", "Leave Area" or "Leave" by the view.
    void leaveMenu(bool battle);
    // What "End Game" asks on the world map: the warning, or, when nothing changed since the
    // game was saved or loaded, only whether to go.
    static constexpr const char* UNSAVED_QUIT_QUESTION = "Are you sure you wish to quit without saving?";
    static constexpr const char* SAVED_QUIT_QUESTION = "Your game is saved. Return to the title screen?";
    static void showCredits(std::function<void()> onEnd);
    // A lost game: the game-over screen as the view.
    static void showGameOver();
    // Shows a short message in a dialogue box (failed saves, refused loads, warnings).
    static void showMessage(const std::string& text);
    // A one-line modal box with the text centred in it, over the view at once (not
    // queued): what an item's use has to say.
    static void announce(const std::string& text);
    // A modal box with the text broken into lines of 30 characters, as tall as that needs.
    static std::shared_ptr<ui::DialogBox> messageBox(const std::string& text,
                                                     std::function<bool(ui::DialogBox&)> onClose = {});
    // Starts the standard change of view.
    static void startMosaic();

    // ---- Sound effects and music ----
    static std::map<std::string, std::shared_ptr<kit::Sound>> music_cache;
    static std::map<std::string, double> sound_volume;
    static std::shared_ptr<kit::SoundChannel> bgmc;
    static std::string cur_bgm;  // "" when no music
    static int bgm_loops;
    static double bgm_vol;
    static bool fade_music;
    static constexpr int BGM_LOOPS = 0x3FFFFFFF;
    static void initSoundVolume();
    // Reads a volume table ("volume" elements with "name" and "value" in percent).
    static void readSoundVolume(const std::string& xml);
    static double getSoundVolume(const std::string& id);
    // The sound of "sound/<id>.ogg". One found damaged as it is read ends the game
    // before its first frame, like any file (kit::FileCheckError); once the game runs it
    // is named to the player and a silent sound stands in for it, so that no play is lost
    // for a sound.
    static std::shared_ptr<kit::Sound> getSound(const std::string& id);
    static std::shared_ptr<kit::Sound> getCachedSound(const std::string& id);
    static std::shared_ptr<kit::SoundChannel> playSFX(const std::string& id, int loops = 0);
    static void playBGM(const std::string& name, int loops = BGM_LOOPS, std::function<void()> callback = {});
    static void stopBGM();
    static std::shared_ptr<kit::SoundChannel> playCur();
    static double maxBGMVol(double v = -1);

    // ---- Text, number and random utilities ----
    static std::string oneDecimal(double x);
    static std::string addCommas(int64_t n);
    static std::string noCommas(int64_t n);
    static int compareStr(const std::string& a, const std::string& b);
    static std::string createString(const std::vector<std::string>& lines, int start, int count);
    static int numLines(const std::vector<std::string>& lines, int start, int max);
    static int drawCDF(const std::vector<double>& cdf, double r = -1);
    template <class T>
    static void shuffle(std::vector<T>& list);
    static bool containsInt(int v, const std::vector<int>& list);
    static void _trace(const std::string&) {}
    // Whether the stage point lies in the 32 x 32 square at the object's origin.
    static bool containsPoint(kit::DisplayObject& object, double stageX, double stageY);
    static void removeAllChildren(kit::DisplayObjectContainer& container);

private:
    // The stage the controller was started on, and that controller (MainState.cpp).
    static kit::Stage* startStage;
    static const Main* startStageOwner;
    // Empties the window stack (entries leave it before they are let go) and forgets the
    // window queued for the next frame, without their close handling.
    static void dropMenus();
    // Queues the box of a failed save when one is due and none is there or queued.
    static void showGameNotSavedIfDue();
    static int randomBelow(int n);
    // Adds a centred tutorial bubble with the text of that step on the area hint line.
    void addHelpBubble(int step, std::function<void()> onEnd);
    // The tutorial hints of entering an area (steps up to 2, and 14).
    void enterAreaHelp();
    // The pause menu's "Leave Area".
    void leaveAreaMenu();
    static void applyDisplayState();
    // The stage the game runs on: the controller's, or the one it was started on.
    static kit::Stage* runStage();
    static void applyMusicVolume();
    void added(kit::Event& e);
    void onResize(kit::Event& e) { resize(&e); }
    void enter_frame(kit::Event& e);
    void key_down(kit::KeyboardEvent& e);
    void key_up(kit::KeyboardEvent& e);
    void mouse_down(kit::MouseEvent& e);
    void mouse_up(kit::MouseEvent& e);
    void view_log(kit::MouseEvent& e);
    // The "[View Log]" link of a battle view.
    std::shared_ptr<kit::DisplayObject> createLogLink();
    bool toMainMenuDone = false;
    std::weak_ptr<Main> weakThis() { return sharedAs<Main>(); }
};

template <class T>
void Main::shuffle(std::vector<T>& list) {
    for (int i = static_cast<int>(list.size()); i > 1; --i) {
        int j = randomBelow(i);
        std::swap(list[i - 1], list[j]);
    }
}
