#pragma once
// The confrontation with Aia at the end of the woods quest, in two halves. The first:
// the player accuses Aia of the Overgod's murder and they duel (a boss battle). The
// second, after a won battle: Aia calls up a forbidden power under a growing darkness
// (with a looping "ghost" sound), the rival seals her, the screen quakes and turns
// white, and the Academy Head arrives, hears the story and pardons the rival. When the
// "Victory" music has played, the story reaches step 11 and the player leaves for the
// world map; when that music cannot play at all, the player leaves at once.
//
// Every box stands in the middle of the screen; "$her" and "$She" follow the player's
// gender. Each half is a scene object of its own; a lost battle ends on the game-over
// screen and the scene never resumes.
#include <array>
#include <memory>
#include <string>

#include "cutscenes/Scene.h"
#include "cutscenes/Scene1.h"

namespace kit {
class SoundChannel;
class Sprite;
}

namespace cutscenes {

class Scene15 : public Scene {
public:
    using CloseCallback = Scene1::CloseCallback;
    static constexpr int BACKDROP = 14;
    static constexpr const char* MUSIC = "Cutscene9";
    static constexpr const char* PART2_MUSIC = "Boss";
    static constexpr const char* END_MUSIC = "Victory";
    static constexpr int AIA = 27;
    static constexpr int STEP = 11;  // the story step the scene reaches
    static constexpr double DARKNESS_DEPTH = 0.15;
    static constexpr uint32_t PURPLE = 0x300060, BLUE = 0x003060;
    static constexpr int SHAKE_TIME = 48, SHAKE_POWER = 10;
    static const std::array<std::string, 33> dialog;

    // The looping "ghost" sound of the second half (null until it starts) and the white
    // flash of the quake; both are kept until the next second half.
    static std::shared_ptr<kit::SoundChannel> sfx;
    static std::shared_ptr<kit::Sprite> flash;

    explicit Scene15(bool part2 = false);
    void startScene() override;
    bool secondHalf() const { return part2; }

    // "$her" and "$She" by the player's gender (him / He for gender 1).
    static std::string fix(const std::string& text);
    static std::shared_ptr<ui::DialogBox> talk(int who, const std::string& text, CloseCallback next);
    static CloseCallback nextTalk(int who, const std::string& text, CloseCallback next);
    static CloseCallback continueTalk(const std::string& text, CloseCallback next);
    static CloseCallback nextDialog(const std::string& text, CloseCallback next);
    // The darkness steps of the second half.
    static std::shared_ptr<ui::DialogBox> startDarkness(int who, const std::string& text, CloseCallback next);
    static CloseCallback nextTalkSFX(int who, const std::string& text, CloseCallback next);
    static CloseCallback showDarkness(int who, const std::string& text, CloseCallback next);
    static CloseCallback showDarknessSt(int who, const std::string& text, CloseCallback next);
    static CloseCallback showDarkness2(int who, const std::string& text, CloseCallback next);

    // The duel, and after a victory the second half.
    static bool startBattle(ui::DialogBox& box);
    static void endBattle();
    // The quake once the rival's last plea has slid out.
    bool defeatAia(ui::DialogBox& box);
    static void endShake();
    static bool aiaDefeated(ui::DialogBox& box);
    // The closing music, then step 11 and the world map.
    static bool endScene(ui::DialogBox& box);
    static void exit();

private:
    static CloseCallback withDarkness(int who, const std::string& text, CloseCallback next, uint32_t colour,
                                      int start);
    void firstHalf();
    void secondHalfScript();
    bool part2;
};

}  // namespace cutscenes
