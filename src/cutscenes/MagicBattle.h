#pragma once
// Ell's magic trial: six enemy followers slide in one after another over a battle
// background; for each the panel offers eight damage types, the player drags one onto
// the enemy and scores by how well it hits the enemy's types (+2 to -2), then Ell casts
// the best type the panel offered and scores too. Both totals stand along the top edge.
// After the last enemy, onEnd gets (player's total, Ell's total); "Give Up" in the Escape
// menu reports (0, 0) at once. After its report the trial does nothing more: texts still
// running end without calling on.
//
// The draw of the enemies takes kinds 0 to 92 of rareness 6 or less, no two with the
// same ordered pair of types; when the catalogue offers fewer than six such pairs the
// trial has fewer enemies (and with none it reports (0, 0) as soon as it starts).
//
// Ownership: the view container holds the trial while it is the view, and the overlay
// layer ui beside it; bouncing texts and the drag token see the trial weakly. While a
// window is open the enemies stand still, casts are ignored and the texts wait.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/FollowerType.h"
#include "shell/Quittable.h"

namespace kit {
class Event;
}
namespace ui {
class Text;
}

namespace cutscenes {

namespace _MagicBattle {
class SpellTypes;
}

class MagicBattle : public Quittable {
public:
    using EndCallback = std::function<void(int yours, int ells)>;

    static constexpr int COUNT = 6;
    static constexpr int LAST_KIND = 92, MAX_RARENESS = 6;
    // The sound of each damage type: an index into the skill animations' sound table.
    static const std::array<int, 17> typeSFX;
    // Where an enemy enters, rests and leaves, and how fast it moves. It waits at ENTER_X
    // wholly off the right edge of the screen, its type labels (which reach 84 pixels left
    // of it) too, until it walks in to REST_X.
    static constexpr double ENTER_X = 420, REST_X = 160, ENEMY_Y = 66, GONE_X = -40, STEP = 20;
    static constexpr int DAMAGE_DELAY = 32, DAMAGE_HOLD = 32, BANNER_HOLD = 24, TYPE_TEXT_HOLD = 48;
    static constexpr uint32_t GREEN = 0x60E000, GREY = 0xCCCCCC, RED = 0xFF0000, YELLOW = 0xFFE981,
                              WHITE = 0xFFFFFF;

    // Builds the whole trial over the location kind's background, the first enemy
    // waiting off screen; start() shows it.
    MagicBattle(int location, EndCallback onEnd);

    std::shared_ptr<kit::Sprite> enemy;  // child 0 the current enemy, above it earlier ones leaving
    std::shared_ptr<kit::Sprite> ui;     // bottom bar, scores and hint line, above the view
    std::shared_ptr<_MagicBattle::SpellTypes> spells;
    int score = 0;
    int maxScore = 0;
    int ct = 0;
    FollowerType::Ptr type;
    std::vector<int> followers;
    std::shared_ptr<ui::Text> your_score, ell_score;
    int ell_type = 0;

    // Points of a cast by its multiplier: +2 above 2, +1 above 1, 0 at 1, -1 from 0.5, -2 below.
    static int _logI(double m);
    // The kinds of the trial, drawn at random; at most COUNT.
    static std::vector<int> chooseEnemies();

    void start();
    void setFollower(const FollowerType::Ptr& kind);
    // The player dropped a type on an enemy.
    void useType(int t);
    void onEscape() override;
    void selectMenu(int choice);
    bool ended() const { return done; }

private:
    void init(kit::Event& e);
    void destroy(kit::Event& e);
    void enter_frame(kit::Event& e);
    void buildBar();
    void buildScores();
    void showEll();
    void showEll2();
    void nextType();
    void showText(int attack, int defence, double dx);
    // Shows the per-type texts and the damage text of a cast of t; then runs next.
    void showCast(int t, void (MagicBattle::*next)());
    // A bouncing text added to the trial; its end runs next while the trial goes on.
    void bounce(uint32_t color, int size, const std::string& text, double x, double y, int hold, int delay,
                void (MagicBattle::*next)());
    void report(int yours, int ells);
    kit::DisplayObject* current() const;

    EndCallback onEnd;
    bool done = false;
};

}  // namespace cutscenes
