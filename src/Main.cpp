// The game controller's state and its start-up: the static fields, and the fitting of
// the logical screen into the window.
#include "Main.h"

#include <cmath>

int Main::gold = 0;
double Main::loadTime = 0;
double Main::stTime = 0;
std::shared_ptr<Deity> Main::player;
std::vector<std::shared_ptr<Follower>> Main::player_team;
std::vector<std::shared_ptr<Follower>> Main::player_reserves;
std::vector<std::shared_ptr<Follower>> Main::player_list;
std::vector<int> Main::known_follower;
std::vector<int> Main::own_follower;
std::vector<int> Main::item_list;
std::vector<int> Main::equipment_list;
std::vector<int> Main::book_list;
int Main::header_pos = 0;
int Main::ct = 0;
double Main::scale = 0;

namespace {
double roundHalfUp(double v) { return std::floor(v + 0.5); }
} // namespace

Main::Layout Main::layoutFor(double W, double H) {
    Layout out;
    double s0 = std::fmin(W / WIDTH, H / HEIGHT);
    // A multiple of 1/32 that never exceeds the fitting scale (and never collapses to 0).
    out.scale = std::fmax(std::floor(s0 * 32) / 32, 1.0 / 32);
    out.x = roundHalfUp((W - WIDTH * out.scale) / 2);
    out.y = roundHalfUp((H - HEIGHT * out.scale) / 2);
    double left = roundHalfUp(out.x), top = roundHalfUp(out.y);
    double right = left + std::ceil(WIDTH * out.scale), bottom = top + std::ceil(HEIGHT * out.scale);
    if (left > 0) {
        out.bars.push_back({0, 0, left, H});
        out.bars.push_back({right, 0, W - right, H});
    }
    if (top > 0) {
        out.bars.push_back({0, 0, W, top});
        out.bars.push_back({0, bottom, W, H - bottom});
    }
    // Only an even whole scale keeps whole-pixel positions; any other puts pixel centres
    // of the logical screen on half pixels, so it is shifted by half a pixel.
    double whole = std::floor(out.scale);
    if (out.scale != whole || static_cast<int64_t>(whole) % 2 == 1) {
        out.x -= 0.5;
        out.y -= 0.5;
    }
    return out;
}
