#pragma once
// Handing the player over to a battle screen and back: a battle started and shown over
// the game, and one that has ended settled (Main::settleBattle) with its results shown.
// Whoever starts a fight (an area, a map confrontation, a story scene) comes here; the
// shell knows nothing of the battle screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Battle;
namespace ui {
class DialogBox;
}

class BattleFlow {
public:
    // Starts the battle and shows it; followers above the deity's level each get a warning.
    static void start(std::shared_ptr<Battle> battle, int locationKind, std::function<void()> onEnd, bool boss);
    // Settles a finished battle and shows its results; onEnd runs when they are closed, or
    // onDefeat after the game-over screen when nobody is left.
    static void end(Battle& battle, std::function<void()> onEnd, std::function<void()> onDefeat);

private:
    // The result lines, eight to a page, in one box over the game; `last` runs as the
    // last page closes.
    static void showResults(const std::vector<std::string>& lines, std::function<bool(ui::DialogBox&)> last);
};
