#pragma once
// The Ansitan Gate: Vysara of Ansitan duels the player only after the player has
// passed her knowledge trial (the area quiz). Every visit picks up where the last one
// ended, by story flag 3, copied into `state` by the flag's hook: 0 not met, 1 trial
// put off, 2 trial failed or given up, 3 trial passed (the duel is open), 7 Vysara
// defeated. A right extra-credit answer earns an item; a passed trial leads straight
// to the duel offer. Every step is static: none needs the scene object.
#include <array>
#include <string>

#include "cutscenes/Dialogue.h"
#include "cutscenes/Scene.h"
#include "cutscenes/TrialDuel.h"

namespace cutscenes {

class Scene7 : public Scene, public Dialogue<ui::WindowAlign::Bottom>, public TrialDuel {
public:
    static constexpr int FLAG = 3;
    static constexpr int BACKDROP = 12;
    static constexpr const char* MUSIC = "Cutscene6";
    static constexpr int VYSARA = 20;
    static constexpr int TIP_ITEM = 17;  // the reward for the right extra-credit answer

    static inline int state = 0;
    static const std::array<std::string, 19> dialog;

    Scene7();
    void startScene() override;

    static void showChoice(int which);
    static void onSelect(int i);
    static void onSelect2(int i);
    static void onSelect3(int i);
    static void startTrial();
    static void decideLater();
    // The quiz's result (a quiz given up never reports: it leaves by itself).
    static void endTrial(bool passed, bool extraCredit);
    static void getItem();
    static void endBattle();
    static void endScene();

private:
    static void setState(int v);
};

}  // namespace cutscenes
