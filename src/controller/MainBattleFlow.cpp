// Main's service that starts a battle and shows it over the game, the controller's, above
// the battle screen, so that the shell includes no screen. (A battle that has ended is
// settled in MainBattle.cpp.)
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "skill/BattleLog.h"

void Main::startBattle(std::shared_ptr<Battle> battle, int locationKind, std::function<void()> onEnd, bool boss) {
    skill::BattleLog::newLog();
    for (const auto& f : battle->team2) viewFollower(*f);
    startMosaic();
    battle->start();
    auto view = std::make_shared<BattleRenderer>(battle, locationKind, std::move(onEnd));
    playSFX("battle_st");
    setView(view, !battle->isMultiplayer());
    // The panel lies above the view, the menu button and the log link.
    inner->addChild(view->ui);
    playBGM(boss ? "Boss" : "Battle");
    std::vector<std::string> warnings;
    for (const auto& f : battle->team1)
        if (f->refusesToFight())
            warnings.push_back(f->name +
                               " won't fight because it's a higher level than you! But, would you fight for a weaker deity?");
    // Every warning is shown, one after another.
    if (!warnings.empty()) showMessages(std::move(warnings));
}

