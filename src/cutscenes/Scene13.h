#pragma once
// Didevu's Abode: the player accuses Didevu, one of the three upper deities, of the
// Overgod's murder; brings one of the two sealing items as proof on a later visit;
// and, after regaining control of each sealed area (the Overworld and the
// Underworld), reports back and receives a weapon for each. Every visit plays one
// stage, chosen by the story step and by story flag 4 (copied into `state`), and ends
// back on the world map with an automatic save.
//
// Flag 4's bits: 1 the Overworld regained, 2 the Overworld reported, 4 the Underworld
// regained, 8 the Underworld reported. The regaining battles against the sealed areas'
// guardians (fightCelestial, fightLich) are started by those areas' map objects; they
// talk over the paused area, take the guardian off the map and set their bit before
// the battle starts.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "cutscenes/Dialogue.h"
#include "cutscenes/Scene.h"

namespace world {
class Area;
class EnemyGroup;
class Followers;
}  // namespace world

namespace cutscenes {

class Scene13 : public Scene, public Dialogue<ui::WindowAlign::Bottom> {
public:
    static constexpr int FLAG = 4;
    enum Bits { OVERWORLD_WON = 1, OVERWORLD_TOLD = 2, UNDERWORLD_WON = 4, UNDERWORLD_TOLD = 8 };
    static constexpr int BACKDROP = 13;
    static constexpr const char* MUSIC = "Cutscene10";
    static constexpr int DIDEVU = 26, LICH = 29;
    static constexpr int ACCUSED = 8, PROVEN = 9;  // the story steps the visits reach
    static constexpr int OVERWORLD = 44, UNDERWORLD = 45;  // their world-map points
    static constexpr int OVERWORLD_SEAL = 21, UNDERWORLD_SEAL = 22;  // the sealing items
    static constexpr int FIRST_WEAPON = 20, SECOND_WEAPON = 41;
    static constexpr int GUARDIAN_BONUS = 5;  // the guardians' deity stands above its followers

    static inline int state = 0;
    static inline std::string location_name;
    static const std::array<std::string, 34> dialog;
    static const std::array<std::string, 5> dialog2;

    Scene13();
    void startScene() override;

    // Close steps of a report's last box: the weapon, then what follows it.
    static bool getFirstItem(ui::DialogBox& box);
    static bool getSecondItem(ui::DialogBox& box);
    static bool checkNextItem(ui::DialogBox& box);
    static bool leave(ui::DialogBox& box);
    static void doLeave();
    // "$loc" by location_name.
    static std::string withLocation(const std::string& text);

    // ---- The guardians of the sealed areas ----
    static void fightCelestial(world::Area& area, world::Followers& party, int x, int y);
    static void fightLich(world::Area& area, world::Followers& party, int x, int y);
    static void fight(const std::shared_ptr<world::Area>& area, const std::shared_ptr<world::Followers>& party,
                      const std::shared_ptr<world::EnemyGroup>& group);
    static void exit(world::Area& area, world::Followers& party, bool autosave = true);

private:
    static void proof();
    static void report(int bit, int point, bool second, int p);
    static void say(const std::vector<Line>& lines, CloseCallback last);
    struct Guardian;
    static void guard(world::Area& area, world::Followers& party, int x, int y, const Guardian& guardian);
};

}  // namespace cutscenes
