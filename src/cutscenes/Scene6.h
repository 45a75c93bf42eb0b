#pragma once
// Keirwood: Ell, the elf deity of the holy wood, duels the player only after a magic
// trial in which the player scores at least half of Ell's own score; a trial that
// equals it also earns an Arcanum. Winning the duel ends Ell's rule over Keirwood. At
// every choice the player may leave and come back; how far the player got lives in
// story flag 2, copied into `state` by the flag's hook.
//
// States: 0 not met, 1 trial put off, 2 last trial failed or given up, 3 trial passed
// (the duel is open), 7 Ell defeated. The scene object shown after a trial (intro
// false) only paints the backdrop: the end of the trial opens its texts itself.
#include <array>
#include <string>

#include "cutscenes/Dialogue.h"
#include "cutscenes/Scene.h"
#include "cutscenes/TrialDuel.h"

namespace cutscenes {

class Scene6 : public Scene, public Dialogue<ui::WindowAlign::Centre>, public TrialDuel {
public:
    static constexpr int FLAG = 2;
    static constexpr int BACKDROP = 11;
    static constexpr const char* MUSIC = "Cutscene5";
    static constexpr int ELL = 19;
    static constexpr int TRIAL_KIND = 4;  // the trial's battle background: the woods
    static constexpr int ARCANUM = 15;    // the item for a trial that equals Ell's score

    static inline int state = 0;
    static const std::array<std::string, 20> dialog;

    explicit Scene6(bool intro = true);
    void startScene() override;
    bool isIntro() const { return intro; }

    static void showChoice(int which);
    static void onSelect(int i);
    static void onSelect2(int i);
    static void onSelect3(int i);
    static void startTrial(bool instructions);
    static void decideLater();
    // The trial's result; 0 and 0 when the player gave up.
    static void endTrial(int score, int ellScore);
    // What Ell says to a failed score.
    static std::string failureText(int score);
    static void getItem();
    static void startBattle();
    static void endBattle();
    static void endScene();

private:
    static void setState(int v);
    bool intro;
};

}  // namespace cutscenes
