#pragma once
// Stand-in for the information page of a follower kind (ui::FollowerTypeInfo) until
// the follower menus are built: the kind's picture in a small frame, its name, its
// damage types, its description and the "View Learnable Skills" link. Only what the
// first-follower window needs of the real page, and the skill entry painter addSpell
// that the lab's skill rows use.
#include <array>
#include <memory>

namespace kit {
class Sprite;
}
namespace ui {
class Text;
}
class FollowerType;

class PlaceholderFollowerTypeInfo {
public:
    // Draws the page at (x, y) on the page sprite; answers the link and the type text.
    static std::array<std::shared_ptr<ui::Text>, 2> addInfo(const FollowerType& kind, kit::Sprite& page, double x,
                                                            double y);
    // One skill entry: icon with the name (and " (L<level>)" from level 1) at (x, y) of
    // the container, the description beside it; answers the icon-and-name sprite.
    static std::shared_ptr<kit::Sprite> addSpell(const FollowerType& kind, int skill, kit::Sprite& container, double x,
                                                 double y, bool highlighted = false, int level = 0);
};
