#pragma once
// The last window of a new game: the kind of the first follower, among the three kinds
// of the deity's alignment, one page each. Choose closes the window and passes the
// kind's catalogue index to the continuation, once. A click outside never closes it;
// Escape (or any forced close) asks whether to quit without saving instead, and the
// window stays. The skills link and the type text open their windows over this one.
#include <functional>
#include <memory>

#include "ui/SlideList.h"

namespace ui {

class Text;

class SelectFollower : public SlideList {
public:
    using OnSelect = std::function<void(int kind)>;
    static constexpr int WIDTH = 280, HEIGHT = 205;
    static constexpr int KINDS_PER_ALIGNMENT = 3;
    static constexpr const char* QUIT_QUESTION = "Are you sure you wish to quit without saving?";

    // The first kind offered to a deity of the alignment (0 Evil, 1 Neutral, 2 Good).
    static int firstKind(int alignment);

    SelectFollower(int alignment, OnSelect onSelect);

    void mouse_up(kit::MouseEvent& e) override;
    bool doClose(bool force) override;
    bool canClose() override { return false; }
    void loadCur(kit::Sprite& page) override;
    int getMaxCur() const override { return 8; }
    bool canViewCur() const override;
    // The page's Choose button: closes and passes the kind.
    void doSelect();
    // Asks whether to quit to the title; answers false (the window stays).
    bool confirmClose();

    int alignment;

private:
    OnSelect onSelect;
    std::shared_ptr<Text> skills;
    std::shared_ptr<Text> types;
};

}  // namespace ui
