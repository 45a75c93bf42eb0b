/*
 * Turns a script's table of lines into a chain of dialogue boxes, each holding the step that
 * follows it. The last box of the first half leads through startBattle to endBattle, which builds
 * the second half as a new view; the last box of that half runs endScene.
 */
#include "cutscenes/RivalScene.h"

#include "cutscenes/Dialogue.h"
#include "cutscenes/Scene1.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"

namespace cutscenes {

// The script is kept by reference, and the callbacks refer to it after this scene is gone, so it
// must outlive them all, as a static one does.
RivalScene::RivalScene(const RivalScript& s, bool part2In) : script(s), part2(part2In) {
    MainMenu::drawBackground(graphics(), {0, 0, static_cast<double>(s.backdrop[part2 ? 1 : 0])});
    Main::playBGM(s.music[part2 ? 1 : 0]);
}

// BOTH is not translated here; the loop in startScene handles it with a two-speaker box.
int RivalScene::speaker(int who) {
    if (who == Speaker::PLAYER) return playerSpeaker();
    if (who == Speaker::RIVAL) return rivalSpeaker();
    return who;
}

void RivalScene::startScene() {
    const RivalScript& s = script;
    const auto& lines = part2 ? s.second : s.first;
    if (lines.empty()) return;
    ui::DialogBox::CloseCallback next;
    if (part2) next = [&s](ui::DialogBox& d) { return endScene(s, d); };
    else next = [&s](ui::DialogBox& d) { return startBattle(s, d); };
    // Built from the end; the first box opens on the next frame.
    for (size_t i = lines.size() - 1; i > 0; --i) {
        auto [who, row] = lines[i];
        const std::string& text = s.dialog->at(row);
        if (who == Speaker::BOTH)
            next = Scene1::nextTalk2(playerSpeaker(), rivalSpeaker(), text, next, s.align);
        else
            next = Scene1::nextTalk(speaker(who), text, next, s.align);
    }
    auto [who, row] = lines.front();
    Main::openMenuLater(Scene1::talk(speaker(who), s.dialog->at(row), next, s.align));
}

bool RivalScene::startBattle(const RivalScript& s, ui::DialogBox& d) {
    return Scene1::afterSlideOut([&s] {
        if (s.fight) s.fight([&s] { endBattle(s); });
        else endBattle(s);
    })(d);
}

void RivalScene::endBattle(const RivalScript& s) {
    if (!Main::instance) return;
    Main::startMosaic();
    Main::instance->setView(s.make(true), false);
}

bool RivalScene::endScene(const RivalScript& s, ui::DialogBox& d) {
    return Scene1::afterSlideOut([&s] {
        // The step is added before leaving, so that the save made on the way to the map includes
        // it.
        map::MapPoint::addProgress(s.step);
        if (Main::instance) Main::instance->leaveArea(true);
        if (s.remarkRow >= 0) Main::openMenuLater(Scene1::talk(playerSpeaker(), s.dialog->at(s.remarkRow), nullptr));
    })(d);
}

}  // namespace cutscenes
