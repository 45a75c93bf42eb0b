/*
 * Lays out the title, an inset frame and a row with one portrait per reserve. Each portrait
 * reports to pick, which starts the closing and then runs the callback.
 */
#include "battlescreen/SelectReserves.h"

#include "battlescreen/SelectReserveFollower.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ui {

namespace {
constexpr int BOX_X = 4, BOX_Y = 17, RESERVES_BOX_W = 198, RESERVES_BOX_H = 41;
constexpr int RESERVES_FIRST_X = 7, RESERVES_ROW_Y = 20, RESERVES_STEP = 32;
}  // namespace

SelectReserves::SelectReserves(const std::vector<std::shared_ptr<Follower>>& reserves, OnSelect select, bool modal)
    : Window(WIDTH, HEIGHT,
             {.align = WindowAlign::Centre, .modal = modal, .frame = FrameStyle::Textured, .closeButton = true}),
      onSelect(std::move(select)),
      _row(std::make_shared<kit::Sprite>()) {
    auto title = std::make_shared<Text>(0xFFFFFF, 10, 0, 0, TITLE);
    title->x = title->y = PAD;
    addChild(title);
    Frame::drawFrame(graphics(), BOX_X, BOX_Y, RESERVES_BOX_W, RESERVES_BOX_H, true);
    // The portraits' callbacks hold a bare this, so a portrait must not outlive the window.
    // Positions step by 32: the third portrait is at x 71.
    for (size_t i = 0; i < reserves.size(); ++i)
        _row->addChild(std::make_shared<SelectReserveFollower>(reserves[i], RESERVES_FIRST_X + RESERVES_STEP * static_cast<double>(i), RESERVES_ROW_Y,
                                                               [this](const auto& f) { pick(f); }));
    addChild(_row);
}

void SelectReserves::pick(const std::shared_ptr<Follower>& follower) {
    if (isPaused()) return;
    beginClose();
    Main::playSFX("click");
    // The callback is moved to a local and the member cleared before the call, so a second pick
    // finds nothing to run and the function stays alive even if the call releases this window.
    if (auto fn = std::move(onSelect)) {
        onSelect = nullptr;
        fn(follower);
    }
}

}  // namespace ui
