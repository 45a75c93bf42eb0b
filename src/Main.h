#pragma once
// The game controller: the one object under which the whole game is drawn, and in its
// static fields the game's global state and the services every part of the game shares.
// The operations are split into files by concern (MainFiles.cpp, MainUtil.cpp, ...).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/ByteArray.h"
#include "kit/Geometry.h"

class Deity;
class Follower;
class FollowerType;

// A save slot or data file that could not be written or read; the text says why.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Main {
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
    static void useRope();
    static std::vector<std::shared_ptr<FollowerType>> getAddTypes();
    static void addFollowerType(const std::shared_ptr<FollowerType>& kind);
    // The state of a new game (everything initPlayer does short of showing the map).
    static void newGame(const std::string& name, int gender, int alignment, int kind);
    // The party's tile when an area is the current view; nothing elsewhere.
    static std::optional<kit::Point> partyTile();

    // ---- The saved game ----
    // Appends the running game's stream; sets header_pos.
    static void save(kit::ByteArray& bytes);
    // Reads a whole stream and, only when it is sound, makes it the running game and
    // shows where it was saved. A damaged stream shows "Corrupted Save File", changes
    // nothing and answers false.
    static bool load(kit::ByteArray& bytes);
    // Writes the running game to the slot "autosave"; a failed write shows a message.
    static bool autosave();
    static bool canLoad(int version) { return version >= 13 && version <= VERSION; }

    // ---- Services the core model calls, declared ahead of the controller's own
    // implementation (see placeholders/PlaceholderMainServices.cpp) ----
    // First core-sheet cell of the designed-kind pictures; set after the catalogues load.
    static int CUSTOM_FOLLOWER_ST;
    static void playSFX(const std::string& name);

    // ---- Frame and input state ----
    static int ct;
    // This frame's directions (0 left, 1 up, 2 right, 3 down), rebuilt once a frame.
    static std::array<bool, 4> key_dir;
    // Raw state of the arrow keys (0..3) and A, W, D, S (4..7): 0 up, 1 held,
    // 2 released but not yet seen by a frame.
    static std::array<int, 8> _key_dir;
    static bool mouse_pressed;
    // Records a direction key pressed or released (kit key codes); other keys are ignored.
    static void directionKeyDown(int keyCode);
    static void directionKeyUp(int keyCode);
    // Rebuilds key_dir from the raw state and forgets the releases it has seen.
    static void updateKeyDir();
    static bool _getKeyDir(int direction);
    static bool inputPressed();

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

    // ---- Save files and compression ----
    static constexpr const char* SAVES_DIR = "./saves";
    static constexpr const char* DATA_DIR = "./data";
    // Whether a slot name can be used as a file name in the saves folder.
    static bool isValidSlotName(const std::string& name);
    static void saveFile(const std::string& name, const kit::ByteArray& bytes);
    static kit::ByteArray loadFile(const std::string& name);
    static bool saveExists(const std::string& name);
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

private:
    static int randomBelow(int n);
};

template <class T>
void Main::shuffle(std::vector<T>& list) {
    for (int i = static_cast<int>(list.size()); i > 1; --i) {
        int j = randomBelow(i);
        std::swap(list[i - 1], list[j]);
    }
}
