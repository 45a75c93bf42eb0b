#pragma once
// How a weapon is compared with the one a follower uses, value by value (larger is
// better): the colour of the difference and its text, shared by the equipment details
// and the change-equipment window.
#include <cstdint>
#include <memory>
#include <string>

class Equipment;
namespace kit {
class Sprite;
}

namespace ui {

class WeaponCompare {
public:
    static constexpr uint32_t EQUAL = 0xFFFFFF, WORSE = 0xFF0000, BETTER = 0x60E000;
    static constexpr int FAR = 8;      // a range of 8 or more shows as "*"
    static constexpr int SPEED_BASE = 10;  // speed = 10 - recharge

    static uint32_t col(double current, double candidate);
    // A damage difference, on the ten-times scale.
    static std::string strd(double current, double candidate);
    // A whole-number difference; "*" when it is more than 9.
    static std::string str(int current, int candidate);
    // "DAMAGE:15 RANGE:3 SPEED:6".
    static std::string statsLine(const Equipment& w);
    static int speed(const Equipment& w);
    // The weapon's backdrop and picture at (0.5, 0.5) of the graphics target's owner.
    static void drawIcon(kit::Sprite& target, const Equipment& w, double x = 0.5, double y = 0.5);
    // The three compared values as texts on the container, at (x, y + dy1), (x, y + dy2)
    // and (x + speedDx, y + dy2).
    static void addComparison(kit::Sprite& container, const Equipment& current, const Equipment& candidate, double x,
                              double y, double dy1, double dy2, double speedDx);
};

}  // namespace ui
