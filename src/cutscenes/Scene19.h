#pragma once
// The Overgod Appointment Tournament, the last story scene, in three parts, each a
// scene object of its own: the opening and the first battle (against Boudri); the
// final against the rival, after the player may rearrange the party; and the
// proclamation with the celebration, in which the deities met in the game each
// congratulate the player over a small picture of their home, before the game ends.
// A lost battle ends on the game-over screen; no story progress is recorded until the
// celebration's last line has closed.
#include <array>
#include <memory>
#include <string>

#include "cutscenes/Dialogue.h"
#include "cutscenes/Scene.h"

namespace cutscenes {

class Scene19 : public Scene, public Dialogue<ui::WindowAlign::Centre> {
public:
    static constexpr int BACKDROP = 15;
    static constexpr const char* MUSIC = "Cutscene11";
    static constexpr const char* PARTY_MUSIC = "Cutscene12";
    static constexpr const char* PARTY_LOOP = "Cutscene12_loop";
    static constexpr int HEAD = 12, BOUDRI = 24;
    static constexpr int LIGHTS_SCREEN = -3;  // the light picture: screen 3
    static constexpr double LIGHTS_DEPTH = 0.35;
    static const std::string PARTY_NOTICE;
    static const std::array<std::string, 27> dialog;

    explicit Scene19(int part = 0);
    void startScene() override;
    int getPart() const { return part; }

    // A box of the speaker in the middle of the screen, with the picture of a place
    // (a screen, or battle background -bg) beneath the scene's children; not shown.
    std::shared_ptr<ui::DialogBox> talkBG(int who, int bg, const std::string& text, CloseCallback next);
    // The same as a close step: the box opens once the closing one has slid out.
    CloseCallback nextTalkBG(int who, int bg, std::string text, CloseCallback next);
    // Close step of the proclamation: the music, the lights and the congratulations.
    bool startParty(ui::DialogBox& d);

    static bool startBattle1(ui::DialogBox& d);
    static void endBattle1();
    static bool part2(ui::DialogBox& d);
    static bool selectParty(ui::DialogBox& d);
    static bool choose_followers(ui::DialogBox& d);
    static void startBattle2();
    static void endBattle2();
    static bool part3(ui::DialogBox& d);
    static bool endScene(ui::DialogBox& d);
    static void playCutsceneLoop();

private:
    static void nextPart(int part);
    void celebrate();
    int part;
};

}  // namespace cutscenes
