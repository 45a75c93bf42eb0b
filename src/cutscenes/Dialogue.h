#pragma once
// The dialogue interface as one scene class uses it: every box of the class stands at
// one placement (the middle of the screen or the bottom). A scene class inherits its
// talk, nextTalk, nextDialog and continueTalk from Dialogue<its placement>, with two
// shorthands for its scripts: a run of lines as one chain, and a choice window.
#include <memory>
#include <string>
#include <vector>

#include "cutscenes/Scene1.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "ui/ChoiceDialog.h"

namespace cutscenes {

// One line of a script: who says it and the text.
struct Line {
    int who;
    std::string text;
};

// The speakers every story scene has: the player's deity and the rival, whose portrait
// follows the player's gender and takes the next alignment in the cycle.
inline int playerSpeaker() {
    return Main::player ? Scene1::playerPortrait(Main::player->gender, Main::player->alignment) : 0;
}
inline int rivalSpeaker() {
    return Main::player ? Scene1::rivalPortrait(Scene1::getPlayerGender(), Main::player->alignment)
                        : Scene1::RIVAL_FIRST;
}

template <ui::WindowAlign PLACEMENT>
class Dialogue {
public:
    using CloseCallback = Scene1::CloseCallback;
    static std::shared_ptr<ui::DialogBox> talk(int who, const std::string& text, CloseCallback next) {
        return Scene1::talk(who, text, std::move(next), PLACEMENT);
    }
    static CloseCallback nextTalk(int who, const std::string& text, CloseCallback next) {
        return Scene1::nextTalk(who, text, std::move(next), PLACEMENT);
    }
    static CloseCallback nextDialog(const std::string& text, CloseCallback next) {
        return Scene1::nextDialog(text, std::move(next), PLACEMENT);
    }
    static CloseCallback continueTalk(const std::string& text, CloseCallback next) {
        return Scene1::continueTalk(text, std::move(next));
    }
    // A close step: once the closing box has slid out, the step runs.
    static CloseCallback then(std::function<void()> step) { return Scene1::afterSlideOut(std::move(step)); }

    // The lines as one chain, built from its end: each box opens once the one before has
    // slid out, and the last box closes with `last`. Answers the first box, not shown.
    static std::shared_ptr<ui::DialogBox> chain(const std::vector<Line>& lines, CloseCallback last) {
        if (lines.empty()) return nullptr;
        CloseCallback next = std::move(last);
        for (size_t i = lines.size() - 1; i > 0; --i) next = nextTalk(lines[i].who, lines[i].text, std::move(next));
        return talk(lines.front().who, lines.front().text, std::move(next));
    }
    // The chain, opened on the next frame.
    static void say(const std::vector<Line>& lines, CloseCallback last) {
        if (auto first = chain(lines, std::move(last))) Main::openMenuLater(first);
    }
    // A close step that opens the chain once the closing box has slid out.
    static CloseCallback nextSay(std::vector<Line> lines, CloseCallback last) {
        return then([lines = std::move(lines), last = std::move(last)] { say(lines, last); });
    }

    // A story choice (a plain frame, the window's close button), opened on the next
    // frame; the handler gets the chosen row, or -1 when the window closed without one,
    // which the stories take as leaving: so only the close button and Escape close it,
    // never a click beside it.
    static void choose(std::vector<std::string> labels, std::vector<int> icons, ui::ChoiceDialog::SelectCallback handler) {
        Main::openMenuLater(std::make_shared<ui::ChoiceDialog>(
            std::move(labels), std::move(icons), std::move(handler),
            ui::ChoiceOptions{.selectable = {}, .frame = ui::FrameStyle::Flat, .outsideCloses = false}));
    }
};

}  // namespace cutscenes
