#pragma once
// "New Follower Types": one sliding page for the kind of each follower just gained whose
// kind the player never owned before, in the order given (at least one). Its links open
// the kind's skills and the type table above it. The continuation given runs once, after
// the window has slid out.
#include <functional>
#include <memory>
#include <vector>

#include "ui/SlideList.h"

class Follower;

namespace ui {

class Text;

class ConvertedInfo : public SlideList {
public:
    static constexpr int WIDTH = 280, HEIGHT = 154, FRAME_EXTRA = 27;

    explicit ConvertedInfo(std::vector<std::shared_ptr<Follower>> converted, std::function<void()> onClose = nullptr);

    void mouse_up(kit::MouseEvent& e) override;
    void drawFrame(kit::Sprite& page) override;
    void loadCur(kit::Sprite& page) override;
    int getMaxCur() const override { return static_cast<int>(converted.size()) - 1; }
    bool onClose() override;

    std::vector<std::shared_ptr<Follower>> converted;
    std::shared_ptr<Text> skills, types;

private:
    std::function<void()> _onClose;
};

}  // namespace ui
