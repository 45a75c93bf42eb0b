#pragma once
// The event set of one explorable area: its enemy groups in bands of five, the weights
// of its loose rewards, its treasure and unique chests, and the rules that put all of
// it on a freshly generated map (placeEvents) and hand it out during play (openBox,
// openChest, addItem). A location asks list[id] for a fresh set whenever it builds or
// reads its area; the set lives as long as that area and saves its enemy groups with it.
//
// Placement draws tiles from the candidate list, the reachable tiles that hold no
// event, as flat x, y pairs; a drawn tile leaves the list (the last pair moves into its
// place). Everything runs on the main thread inside the area's construction.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ByteArray.h"
#include "model/FollowerType.h"
#include "world/EnemyGroup.h"
#include "world/EventSetData.h"

namespace world {

class Area;
class Followers;

class Events {
public:
    using Ptr = std::shared_ptr<Events>;
    using GroupList = std::vector<EnemyGroup::Ptr>;
    using KindList = EnemyGroup::KindList;
    using GroupsFn = std::function<void(GroupList&)>;
    // An extra placement step on the candidate list, run as soon as the list exists.
    using Hook = std::function<void(Area&, std::vector<int>&)>;
    using Factory = std::function<Ptr()>;

    static constexpr int SET_COUNT = 43;
    static constexpr int BAND_SIZE = 5;
    // A fresh map is drawn again while fewer tiles than this are reachable.
    static constexpr int MIN_REACHABLE = 4000;
    // A generator that never reaches MIN_REACHABLE keeps its last map after this many.
    static constexpr int MAX_REGENERATIONS = 200;
    static constexpr int CHECKPOINTS = 8;
    static constexpr int NEAR_START = 16;  // steps from the start to the first sign
    static constexpr int GOLD = -1;        // the reward id of gold
    static constexpr int NO_WEAPON_MELEE = 0, NO_WEAPON_RANGED = 21;

    GroupList enemy_groups;
    std::vector<double> item_pdf;
    std::vector<int> treasure;  // (reward, minimum, maximum, weight) records
    std::vector<int> heads;     // road ends of the map as drawn, x, y pairs (emptied before each redraw)
    int nEnemies = 64;
    int nItems = 32;
    int nTreasure = 12;
    int nFountains = 6;
    int nSign = 0;
    bool unique_group = false;
    bool regenerate = true;
    std::vector<int> unique;  // (reward, chest count) entries
    int battle_ct = 0;
    Hook initEvents;

    explicit Events(const GroupsFn& groupsFn = {}, std::vector<double> item_pdf = {}, std::vector<int> treasure = {},
                    std::vector<int> unique = {}, int battle_ct = 0);
    virtual ~Events() = default;

    int uniqueCt() const { return static_cast<int>(unique.size()) >> 1; }
    // The item-relative code of misc object m.
    int signId(int m) const;

    // ---- Filling a fresh area ----
    virtual void placeEvents(Area& area);
    virtual std::vector<int> createAccessibilityMap(Area& area);
    virtual void placeHead(Area& area, int x, int y);
    virtual int placeNearEvent(Area& area, std::vector<int>& list, int count, int code);
    virtual int placeBlockingEvent(Area& area, std::vector<int>& list, int count, int code, std::vector<int>& rejected);
    virtual int placeUnique(Area& area, std::vector<int>& list, int count, int j, std::vector<int>& rejected);
    // -1 when no group fits at (x, y); else the rewards left to guard.
    virtual int placeRandomEnemyGroup(Area& area, int x, int y, const std::vector<double>& cdf, int itemsLeft);
    // Whether an object that blocks walking may stand on (x, y) and leave the way open.
    static bool canPlaceBlocking(const Area& area, int x, int y);
    // Takes a random pair out of the candidate list; count must be at least 1.
    static std::pair<int, int> drawTile(std::vector<int>& list, int& count);
    // ---- Rewards, chests and the record ----
    virtual void openBox(bool popupSound = false);
    virtual void openChest(Area& area, Followers& party, int x, int y, int j);
    virtual void write(kit::ByteArray& out) const;
    virtual void read(kit::ByteArray& in);
    static void addItem(int id, int count, bool popupSound);
    static int rewardCount();
    static int eventId(int k) { return rewardCount() + k; }
    static int bookId(int b);
    static int equipId(int e);
    static std::vector<double> createPDF();

    // ---- Enemy groups ----
    static void groups(GroupList& list, const KindList& types, int lvMin, int lvMax, int szMin, int szMax, int count,
                       int melee = NO_WEAPON_MELEE, int ranged = NO_WEAPON_RANGED);
    static KindList getEnemyList(const std::vector<int>& ids, int terrain, int lo, int hi);
    static KindList getEnemyListFromId(int row, int terrain, int lo, int hi);

    // ---- Special objects (initEvents hooks) ----
    static void addUnique(Area& area, std::vector<int>& list);
    static void addIceCreamMan(Area& area, std::vector<int>& list);
    static void addIceLord(Area& area, std::vector<int>& list);
    static void addCrystalCaves(Area& area, std::vector<int>& list);
    static void addWaterMaster(Area& area, std::vector<int>& list);

    // ---- The event sets ----
    static std::vector<Factory> list;
    static std::vector<std::vector<int>> enemies;            // kinds by location, rows 0 to 22
    static std::vector<std::vector<int>> reserve_followers;  // the preserve's kinds by terrain
    static std::vector<EventSetData> sets;
    // Reads "data/events" and fills the tables and list (nothing from no bytes); throws
    // CatalogueError when the data is damaged or names kinds, weapons or rewards outside
    // the loaded catalogues, kit::EOFError when it is cut short.
    static void init(kit::ByteArray& bytes);
    static void reset();
    // A fresh set built from its compiled values.
    static Ptr build(const EventSetData& data);
    // The enemy groups of a set, band by band, then its fixed group.
    static void makeGroups(const EventSetData& data, GroupList& list);

private:
    void placeSigns(Area& area, std::vector<int>& list, int& count, std::vector<int>& rejected);
    void placeFountains(Area& area, std::vector<int>& list, int& count, std::vector<int>& rejected);
    bool placeCheckpoints(Area& area, std::vector<int>& list, int& count, std::vector<int>& rejected);
    bool placeLooseItems(Area& area, std::vector<int>& list, int& count, const std::vector<double>& cdf,
                         int& itemsLeft);
    bool placeAmbushes(Area& area, std::vector<int>& list, int& count);
    bool placeGroups(Area& area, std::vector<int>& list, int& count, const std::vector<double>& cdf, int& itemsLeft);
    int trapGroup() const;
};

} // namespace world
