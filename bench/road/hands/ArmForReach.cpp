/*
 * Carries out the weapon choices made by reach_arms::choose, then lines the team up again if one
 * was given.
 */
#include "ArmForReach.h"

#include <cstdio>
#include <cstdlib>

#include "ReachArms.h"
#include "shell/Main.h"
#include "ui/items/EquipmentList.h"

int ArmForReach::arm(FollowerList (*line)(FollowerList)) {
    // The places in the choices index this list, so the same copy serves for choosing and for
    // giving.
    const FollowerList side = Main::player_team;
    int given = 0;
    for (const auto& a : reach_arms::choose(side, Main::equipment_list, WeaponShop::forSale(), Main::gold / GOLD_SHARE)) {
        Follower& f = *side.at(a.place);
        if (a.from == reach_arms::From::Held) {
            (Equipment::at(a.weapon)->ranged ? f.sel_ranged : f.sel_melee) = a.heldIndex;  // its weapon window's choice
        } else {
            // A failed purchase skips the follower and leaves it out of the count; a weapon from
            // the bag needs no purchase.
            if (a.from == reach_arms::From::Shop && !shop_.buy(a.weapon)) continue;
            ui::EquipmentList::give(Main::equipment_list, a.weapon, f);
        }
        ++given;
        if (std::getenv("ROAD_TRACE"))
            std::printf("    %s given %s to strike from place %zu\n", f.name.c_str(), Equipment::at(a.weapon)->name.c_str(), a.place + 1);
    }
    if (given > 0 && line) Main::setActive(line(Main::player_team));
    return given;
}
