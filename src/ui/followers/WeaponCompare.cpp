/*
 * Turns a pair of weapons into signed, coloured difference texts without keeping any state. The
 * current weapon comes first and the candidate second throughout, and sign and colour both depend
 * on that order, so swapped arguments would show a gain as a loss.
 */
#include "ui/followers/WeaponCompare.h"

#include <cstdlib>

#include "model/Equipment.h"
#include "shell/Main.h"
#include "ui/Label.h"

namespace ui {

uint32_t WeaponCompare::col(double current, double candidate) {
    if (current == candidate) return EQUAL;
    return current > candidate ? WORSE : BETTER;
}

std::string WeaponCompare::strd(double current, double candidate) {
    // The sign is written by hand, so the difference is taken the way round that is not negative.
    // Equal values get a "+".
    if (candidate < current) return "-" + Main::oneDecimal(current - candidate);
    return "+" + Main::oneDecimal(candidate - current);
}

std::string WeaponCompare::str(int current, int candidate) {
    // Keeps the number to one digit: 3 against 12 gives "+9", 3 against 13 gives "+*".
    if (std::abs(current - candidate) > 9) return candidate < current ? "-*" : "+*";
    if (candidate < current) return "-" + std::to_string(current - candidate);
    return "+" + std::to_string(candidate - current);
}

// Reverses recharge so that larger is better, as col() assumes: a recharge of 4 gives 6, one of 7
// gives 3.
int WeaponCompare::speed(const Equipment& w) { return SPEED_BASE - w.recharge; }

std::string WeaponCompare::statsLine(const Equipment& w) {
    return "DAMAGE:" + Main::oneDecimal(w.damage) + " RANGE:" + (w.range < FAR ? std::to_string(w.range) : "*") +
           " SPEED:" + std::to_string(speed(w));
}

void WeaponCompare::drawIcon(kit::Sprite& target, const Equipment& w, double x, double y) {
    // Both pictures share one position, so the backdrop must come first or it would cover the
    // weapon.
    Main::drawCore(target.graphics(), {x, y, static_cast<double>(Main::getBGForType(w.type)), x, y,
                                       static_cast<double>(Main::EQUIPMENT_ST + w.id)});
}

void WeaponCompare::addComparison(kit::Sprite& c, const Equipment& cur, const Equipment& w, double x, double y,
                                  double dy1, double dy2, double speedDx) {
    Label::add(c, "DAMAGE:" + strd(cur.damage, w.damage), x, y + dy1, {.color = col(cur.damage, w.damage)});
    Label::add(c, "RANGE:" + str(cur.range, w.range), x, y + dy2, {.color = col(cur.range, w.range)});
    Label::add(c, "SPEED:" + str(speed(cur), speed(w)), x + speedDx, y + dy2, {.color = col(speed(cur), speed(w))});
}

}  // namespace ui
