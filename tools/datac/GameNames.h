#pragma once
// The names by which the tables spell the game's fixed codes: damage types, target
// codes, alignments, terrains, powers, weapon kinds and tile placements. A name's
// position in its list is the code written to the binary file.
#include <string>
#include <vector>

namespace datac::names {

// The 17 damage types, in code order, as the game shows them.
inline const std::vector<std::string> damageTypes = {
    "Normal", "Fire", "Water", "Earth", "Air", "Holy", "Dark", "Large", "Small",
    "Bolt", "Metal", "Poison", "Plant", "Ice", "Undead", "Ghost", "Shard"};

inline const std::vector<std::string> alignments = {"Evil", "Neutral", "Good"};

// The eleven terrain kinds of locations, battle backgrounds and location pictures.
inline const std::vector<std::string> terrains = {"Field", "Caves",  "Ruins",   "Beach", "Woods",  "Bog",
                                                  "Tomb",  "Tundra", "Volcano", "Sky",   "Crystal"};
inline const std::vector<std::string> powers = {"Martial", "Arcane", "Divine"};

// A skill's weapon value: 0 none, 1 the selected melee weapon, 2 the selected ranged one.
inline const std::vector<std::string> skillWeapons = {"none", "melee", "ranged"};
inline const std::vector<std::string> weaponKinds = {"melee", "ranged"};

// What a spell is cast on, by target code 0 to 10.
inline const std::vector<std::string> spellTargets = {
    "instant", "ally", "ally or enemy", "fallen ally", "ally with mana", "any ally",
    "all allies", "enemy", "hidden enemy", "enemy chain", "all enemies"};

// What an item is used on, by target code 0 to 9.
inline const std::vector<std::string> itemTargets = {
    "nobody", "living", "living or visible", "fallen", "living with mana", "own living",
    "whole team", "enemy", "hidden enemy", "enemy chain"};

inline const std::vector<std::string> learners = {"humanoid", "anyone"};

// Tile placements by name; their codes are in placementCodes, same order.
inline const std::vector<std::string> placements = {
    "plain", "autotile", "autotile-objects", "animated", "animated-objects", "autotile-auto",
    "vert", "horiz", "square", "hrect", "vrect", "big-square", "replace", "glow"};
inline const std::vector<int> placementCodes = {0, 1, 2, 3, 4, 5, 6, 8, 10, 14, 20, 26, 47, 48};

} // namespace datac::names
