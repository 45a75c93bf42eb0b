#pragma once
// The dialogue interface as one scene class uses it: every box of the class stands at
// one placement (the middle of the screen or the bottom). A scene class inherits its
// talk, nextTalk, nextDialog and continueTalk from Dialogue<its placement>.
#include <memory>
#include <string>

#include "cutscenes/Scene1.h"

namespace cutscenes {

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
};

}  // namespace cutscenes
