#pragma once
// What the road's hands do on a world-map shop's screens, whatever they buy or sell
// there: find a shop shown on the map that stocks a good, wait for a window, click as a
// player clicks, drag a long list until a row stands inside its frame, and close the
// lists with Escape until the map is quiet again. The frames are stepped here; every
// wait is bounded.
#include "frame/FrameHarness.h"
#include "kit/DisplayObject.h"
#include "map/MapShop.h"
#include "shell/Main.h"
#include "ui/shop/ShopList.h"

class ShopScreens {
public:
    static constexpr int LEAD_LIMIT = 24 * 30;  // frames waited at most for a window
    static constexpr int READ_FRAMES = 8;       // frames a player takes to read a window

    explicit ShopScreens(FrameHarness& harness) : harness_(harness) {}

    // A shop shown on the map whose goods of that category (the shops' 0 items, 1
    // equipment) hold `good`, or null.
    static map::MapShop* seller(int category, int good);

    // The window on top, when it is a T; held only until the next frame is stepped.
    template <class T>
    static T* top() {
        return Main::menus.empty() ? nullptr : dynamic_cast<T*>(Main::menus.back().get());
    }

    // The window on top once it is a T, frames stepped until it is; null after LEAD_LIMIT.
    template <class T>
    T* until() {
        for (int i = 0; i < LEAD_LIMIT; ++i) {
            if (auto* w = top<T>()) return w;
            harness_.steps(1);
        }
        return nullptr;
    }

    // A click at (x, y) of the target, and the frame it is taken in.
    void click(kit::DisplayObject& target, double x, double y);

    // Drags `list` a few rows at a time, up or down, and waits each time for its glide to
    // end (a gliding list takes no click), until `row` lies whole inside the frame: a long
    // list holds rows below the frame's foot. Gives up after a bounded number of drags.
    void bringIntoView(ui::ShopList& list, kit::DisplayObject& row);

    // Back on a quiet map, the shop's lists closed with Escape.
    void closeLists();

private:
    FrameHarness& harness_;  // outlives this: the program owns both

    void settle(const ui::ShopList& list);
};
