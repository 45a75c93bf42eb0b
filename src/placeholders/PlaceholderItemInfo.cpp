/*
 * Builds framed rows of follower portraits that can be clicked as targets. Both public row
 * builders pass a list from Main to showRow, which gives a listener to the portraits the target
 * kind allows. allows is asked when the row is built and again at each click.
 */
#include "placeholders/PlaceholderItemInfo.h"

#include <cmath>

#include "Follower.h"
#include "FollowerRenderer.h"
#include "Main.h"
#include "kit/MouseEvent.h"
#include "ui/Frame.h"

namespace {
constexpr int ROW_X = 41, ALLY_DEAD = 3, ALLY_ARCANE = 4;

void paint(kit::Sprite& portrait, const Follower& f) {
    portrait.graphics().clear();
    FollowerRenderer::drawFollower(portrait.graphics(), f, 0, 0);
}
}  // namespace

// The dead-only kind wants no hit points left, the arcane kind a living follower with a mana pool,
// and other kinds just a living one.
bool PlaceholderItemInfo::allows(int kind, const Follower& f) {
    if (kind == ALLY_DEAD) return f.hp() <= 0;
    if (kind == ALLY_ARCANE) return f.max_mp > 0 && f.hp() > 0;
    return f.hp() > 0;
}

std::shared_ptr<kit::Sprite> PlaceholderItemInfo::showRow(kit::Sprite& target, double y,
                                                          const std::vector<std::shared_ptr<Follower>>& followers,
                                                          int kind, OnClick onClick) {
    auto row = std::make_shared<kit::Sprite>();
    row->x = ROW_X;
    row->y = y;
    ui::Frame::drawFrame(row->graphics(), 0, 0, ROW_W, ROW_H, true);
    for (size_t i = 0; i < followers.size(); ++i) {
        auto f = followers[i];
        auto portrait = std::make_shared<kit::Sprite>();
        // Portraits stand 32 pixels apart from 3, so the third is at x 67. The same margin of 3
        // serves for the top.
        portrait->x = FIRST_X + STEP * static_cast<double>(i);
        portrait->y = FIRST_X;
        paint(*portrait, *f);
        // Decided once: a portrait not allowed now gets no listener and stays inert even if its
        // follower qualifies later.
        if (onClick && allows(kind, *f)) {
            // A shared pointer captured here would make the portrait own itself through its
            // listener and never be freed.
            kit::Sprite* self = portrait.get();  // the listener belongs to the portrait
            portrait->addEventListener(kit::MouseEvent::MOUSE_UP, [f, onClick, self, kind](kit::Event&) {
                // An earlier click may have changed the follower, for example by reviving it, so
                // the kind is checked again.
                if (!allows(kind, *f)) return;
                if (onClick(f)) paint(*self, *f);
            });
        }
        row->addChild(portrait);
    }
    target.addChild(row);
    return row;
}

std::shared_ptr<kit::Sprite> PlaceholderItemInfo::showPlayerTeam(kit::Sprite& target, double y, int kind, OnClick onClick) {
    return showRow(target, y, Main::player_team, kind, std::move(onClick));
}

std::shared_ptr<kit::Sprite> PlaceholderItemInfo::showReserveTeam(kit::Sprite& target, double y, int kind, OnClick onClick) {
    return showRow(target, y, Main::player_reserves, kind, std::move(onClick));
}

void PlaceholderItemInfo::updatePlayerTeam(kit::Sprite& row) {
    // The portraits, in team order.
    for (int i = 0; i < row.numChildren() && i < static_cast<int>(Main::player_team.size()); ++i)
        paint(*static_cast<kit::Sprite*>(row.getChildAt(i)), *Main::player_team[i]);
}
