#pragma once
// A world-map point where the player meets another deity: its window names whom and
// the enemy levels; entering it runs the point's story handler, which opens the story
// scene (through the scene interface). The class also holds what the handlers, scenes
// and fights share: the deity names, the rival's portrait, the gold reward, the party
// check before Amber Isle, and the eleven fights against fixed teams, read from the
// fight table "data/confrontations".
//
// A fight builds the opposing deity and team, starts a boss battle and, once it is
// over, either settles it (Main::endBattle, then gold; the continuation runs when the
// last result box closes) or, for anything but a win, shows the game-over screen.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "map/FightData.h"
#include "map/MapPoint.h"

namespace ui {
class DialogBox;
}

namespace map {

class MapConfrontation : public MapPoint {
public:
    static constexpr int RIVAL = 0, UPPER_DEITIES = 999;
    static constexpr int HANDLER_COUNT = 11;
    static constexpr int EXTRA_SIZE = 17;
    static constexpr std::array<const char*, 24> deity_names{
        "Ryga",     "Ryus",        "Academy Head", "Lindi",       "Tak",      "Skull Spirit", "Sand Man", "Pia",
        "Lia",      "Ell",         "Vysara",       "IceCream Man", "Water Master", "Ice Lord", "Boudri",   "Gnoll",
        "Didevu",   "Aia",         "Rat Captain",  "Lich",        "Crazy Gnoll", "Goddess",  "Bogral",   "Death"};
    static constexpr std::array<const char*, HANDLER_COUNT> levels{
        "4-6", "7-9", "7-9", "12-14", "15-17", "15-17", "17-19", "???", "24-26", "???", "31-34"};

    MapConfrontation(std::string name, std::string desc, int id, int deity, int x, int y);

    int deity;  // RIVAL, UPPER_DEITIES, or the deity named by entry deity + 1
    int _id;    // the handler and level label

    void drawIcon(kit::Sprite& target, int x, int y) override;
    std::optional<std::string> getDetail() const override;
    int extraSize() const override { return EXTRA_SIZE; }
    void getExtra(kit::Sprite& target, int x, int y) override;
    void enter() override;

    // The name for a deity value; none outside the name table.
    static std::optional<std::string> getName(int deity, int gender = 0);
    // The rival's name for the player's gender.
    static std::string rivalName();
    // The rival's portrait index for a player of that alignment and gender.
    static int getRivalAlign(int alignment, int gender);
    // The rival's alignment for a player of that alignment.
    static int rivalAlignment(int alignment);
    // Adds a random min..max gold and shows it.
    static void getGold(int min, int max);
    // Close step of the Amber Isle box: the party screen, once the box has slid out.
    static bool choose_followers(ui::DialogBox& box);

    // ---- Story handlers, by _id ----
    static void amber_isle();
    static void lindi_stand();
    static void tak_pass();
    static void mainland_road();
    static void keirwood();
    static void ansitan();
    static void cooperation();
    static void didevus_abode();
    static void case_closed();
    static void aftermath();
    static void tournament();
    static void amber_isle_check();
    static const std::array<void (*)(), HANDLER_COUNT> confrontations;

    // ---- The fight table ----
    static constexpr int FIGHT_COUNT = 11;
    static std::vector<FightData> fights;  // in the order of the fights below
    // Reads the fight table in place of any earlier one (none from an empty table); throws,
    // keeping the earlier one, when the table is damaged or names a kind, weapon or spell
    // beyond the catalogues loaded before it.
    static void initFights(kit::ByteArray& table);

    // ---- Fights; each takes the continuation run after a won battle ----
    using Continuation = std::function<void()>;
    static void amber_isle_fight(Continuation then);
    static void lindi_fight(Continuation then);
    static void tak_fight(Continuation then);
    static void mainland_road_fight(Continuation then);
    static void ell_fight(Continuation then);
    static void vysara_fight(Continuation then);
    static void cooperation_fight(Continuation then);
    static void case_closed_fight(Continuation then);
    static void aia_fight(Continuation then);
    static void boudri_fight(Continuation then);
    static void rival_fight(Continuation then);
};

} // namespace map
