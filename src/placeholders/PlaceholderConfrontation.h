#pragma once
// Stand-in for the world map's confrontations (map::MapConfrontation) until the world
// map is built: the table of the named characters, which the dialogue boxes' name
// plates read (rows 0 and 1 are the rival's name for a player of gender 0 and 1), and
// the confrontation battles, which here only autosave and wait to be decided.
#include <array>
#include <functional>
#include <string>

class PlaceholderConfrontation {
public:
    static constexpr std::array<const char*, 24> deity_names{
        "Ryga",   "Ryus", "Academy Head", "Lindi",       "Tak",          "Skull Spirit",
        "Sand Man", "Pia", "Lia",         "Ell",         "Vysara",       "IceCream Man",
        "Water Master", "Ice Lord", "Boudri", "Gnoll",   "Didevu",       "Aia",
        "Rat Captain", "Lich", "Crazy Gnoll", "Goddess", "Bogral",       "Death"};

    // amber_isle_fight and the others: the automatic save, then a battle against that
    // deity; the continuation runs after a victory, never after a defeat.
    static void fight(const std::string& against, std::function<void()> onVictory);
    static void amber_isle_fight(std::function<void()> onVictory) { fight("amber_isle", std::move(onVictory)); }
    static void lindi_fight(std::function<void()> onVictory) { fight("lindi", std::move(onVictory)); }
    static void tak_fight(std::function<void()> onVictory) { fight("tak", std::move(onVictory)); }
    static void ell_fight(std::function<void()> onVictory) { fight("ell", std::move(onVictory)); }
    static void vysara_fight(std::function<void()> onVictory) { fight("vysara", std::move(onVictory)); }
    static void mainland_road_fight(std::function<void()> onVictory) { fight("mainland_road", std::move(onVictory)); }
    static void cooperation_fight(std::function<void()> onVictory) { fight("cooperation", std::move(onVictory)); }
    static void case_closed_fight(std::function<void()> onVictory) { fight("case_closed", std::move(onVictory)); }
    static void boudri_fight(std::function<void()> onVictory) { fight("boudri", std::move(onVictory)); }
    // The tournament's final writes no automatic save before it.
    static void rival_fight(std::function<void()> onVictory) {
        current = "rival";
        pendingVictory = std::move(onVictory);
    }
    // The battle under way: who it is against ("" when none), and its end.
    static inline std::string current;
    static inline std::function<void()> pendingVictory;
    // A won battle runs the continuation; a lost one shows the game-over screen.
    static void win();
    static void lose();
};
