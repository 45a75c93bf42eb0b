#pragma once
// The shape every encounter scene of an area or a quest shares: a battle backdrop between
// two black bands (with a dark veil for some), a talk between the player and one
// character in bottom dialogue boxes, then a boss battle against a fixed team. A won
// battle gives a chest of the area's event set and returns the party to the area, on
// the tile where it met the character, or, for the encounters that end a quest, moves
// the story on and leaves for the world map. A lost one ends on the game-over screen
// (whose click returns to the save the opener wrote before the scene).
//
// Each member is a subclass that gives its lines and a Setup. The opener saves, changes
// the map and shows the scene with show(); the talk starts once the scene is on the
// stage (after the change of view). The scene is dropped when the battle replaces it;
// the battle's end handler keeps it (and so its area) until the battle is settled.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cutscenes/Dialogue.h"
#include "cutscenes/EncounterBattle.h"
#include "kit/Sprite.h"

namespace kit {
class Event;
}
namespace world {
class Area;
class Followers;
}
class Battle;

namespace cutscenes {

class EncounterScene : public kit::Sprite, public Dialogue<ui::WindowAlign::Bottom> {
public:
    static constexpr int BAND = 32;  // height of the black bands above and below
    static constexpr double VEIL_ALPHA = 0.5;
    // The story step reached by the encounters that end a quest.
    static constexpr int QUEST_STEP = 13;

    struct Setup {
        int backdrop = 0;              // battle backdrop drawn behind the talk
        bool veil = false;             // a half-dark veil over the backdrop
        int speaker = 12;              // portrait of the character
        bool playerFirst = false;      // who speaks row 0; the two then alternate
        int alignment = 1;             // of the enemy deity
        std::optional<int> battleBackdrop{};  // none: the area's own look
        bool endsQuest = false;        // a win leads to the world map, not back to the area
        std::vector<EncounterFollower> team{};
    };

    // party: the party that met the character (area encounters); its tile is where the
    // party returns. Quest encounters pass none.
    EncounterScene(const Setup& setup, std::vector<std::string> dialog, std::shared_ptr<world::Area> area,
                   const world::Followers* party);

    // What the opener does last: the sound, the change of view, the scene as the view
    // without the in-game menu button.
    static void show(const std::shared_ptr<kit::DisplayObject>& scene, const char* sound = "travel");

    const Setup& setup;
    std::vector<std::string> dialog;
    std::shared_ptr<world::Area> area;
    // The party's tile when it met the character; -1 for a quest encounter.
    int tileX = -1, tileY = -1;

    // Close step of the last box: the battle starts once it has slid out.
    virtual bool startBattle(ui::DialogBox& box);
    // The battle itself (the battle view replaces the scene).
    void fight();
    // After a won battle's results: back onto the area, or on to the world map.
    void returnFromBattle();
    // The player's portrait.
    static int player();

protected:
    // The last box's close step: the battle, unless a member asks first.
    virtual CloseCallback lastStep();
    // Back onto the area at the party's tile, between frames.
    void backToArea();

private:
    void init(kit::Event& e);
    void drawBackdrop();
    std::string row(size_t r) const { return r < dialog.size() ? dialog[r] : std::string(); }
};

}  // namespace cutscenes
