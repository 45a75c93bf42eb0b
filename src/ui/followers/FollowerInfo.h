#pragma once
// The window of one follower: portrait, name, bars, level, kind, range, values and the
// two selected weapons. When editable it renames the follower, switches its skills and
// changes its selected weapons; the kind and skills links open their windows above it.
// It changes only the follower's name, selected weapons and enabled skills, in place.
// The class also holds the painters of weapon rows and stat bars that other windows use.
#include <functional>
#include <memory>
#include <string>

#include "ui/Window.h"

class Equipment;
class Follower;
namespace kit {
class Graphics;
}

namespace ui {

class Text;

// How a weapon icon is painted, e.g. addIcon(w, parent, x, y, {.count = 3}).
struct WeaponIconOptions {
    int count = 0;           // shown when above 1; a negative one adds " (stun)" to a stunning weapon
    bool highlight = false;  // the name in the link colour
    bool showName = true;
    bool showCount = false;  // show the count whatever it is
};
// How a weapon row is painted.
struct WeaponRowOptions {
    std::function<void()> onClick = nullptr;  // a release on the icon or its name
    int count = 0;
    bool showCount = false;
};

class FollowerInfo : public Window {
public:
    static constexpr int WIDTH = 280, HEIGHT = 185;
    static constexpr int LINK_HEIGHT = 32, NAME_MIN_LENGTH = 12;

    FollowerInfo(std::shared_ptr<Follower> follower, bool editable = true, int height = HEIGHT);

    void mouse_up(kit::MouseEvent& e) override;
    void activate() override;
    virtual void addInfo(Follower& f, kit::Sprite& target, double x, double y, bool editable);
    virtual void _addEquipment(const std::shared_ptr<Equipment>& w, kit::Sprite& target, double x, double y,
                               bool editable);

    std::shared_ptr<Follower> follower;
    std::shared_ptr<Text> fname, type, skills, range;

    // ---- Painters shared by the follower, equipment and shop windows ----
    using IconOptions = WeaponIconOptions;
    using RowOptions = WeaponRowOptions;
    static std::shared_ptr<kit::Sprite> addIcon(const Equipment& w, kit::DisplayObjectContainer& parent, double x,
                                                double y, IconOptions options);
    static std::shared_ptr<kit::Sprite> addEquipment(const Equipment& w, kit::DisplayObjectContainer& parent,
                                                     double x, double y, RowOptions options = {});
    static void addNoEquipment(kit::Sprite& parent, const std::string& classWord, double x, double y);
    static void addBarHP(kit::DisplayObjectContainer& parent, double x, double y, int width, const std::string& text,
                         double fraction);
    static void addBarMP(kit::DisplayObjectContainer& parent, double x, double y, int width, const std::string& text,
                         double fraction);
    static void addBarEXP(kit::DisplayObjectContainer& parent, double x, double y, int width,
                          const std::string& text, double fraction);
    static void drawRect(kit::Graphics& g, int x, int y, int w, int h);
    // Two digits at least: 7 gives "07".
    static std::string padZero(int n);
    // The backdrop offset from SKILL_BG of a weapon's damage type.
    static int backdropOffset(int type);
    // The colours of a bar's two halves.
    struct BarColours {
        uint32_t top, bottom;
    };
    static BarColours hpColours(double f);
    static BarColours mpColours(double f);
    static BarColours expColours(double f);

private:
    void paintWeapon(const std::shared_ptr<Equipment>& w, const std::shared_ptr<kit::Sprite>& holder, double x,
                     double y);
    // `band`: the figure stands on a dark band of its own, for a bar too light for white.
    static void addBar(kit::DisplayObjectContainer& parent, double x, double y, int width, const std::string& text,
                       double fraction, BarColours colours, bool band = false);
};

}  // namespace ui
