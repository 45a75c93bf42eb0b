#pragma once
// Stand-in for the information page of a follower kind (ui::FollowerTypeInfo) until
// the follower menus are built: the kind's picture in a small frame, its name, its
// damage types, its description and the "View Learnable Skills" link. Only what the
// first-follower window needs of the real page.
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
};
