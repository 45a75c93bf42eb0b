/*
 * Describes a rival meeting with a battle between its two halves, as lines plus a script that the
 * RivalScene code can play.
 */
#include "cutscenes/Scene5.h"

#include "map/MapConfrontation.h"

namespace cutscenes {

const std::vector<std::string> Scene5::dialog{
    "A Distinguished Deity within a month! Not bad, eh, number two?",
    "I have been promoted as well, $rival.",
    "You? I don't believe it. Not with those weak followers and that feeble magic.",
    "I'll take that as a challenge!",
    "That's two to nothing in our race to become the Overgod, $rival!",
    "I was only warming up.",
    "And stop calling me number two. I was ill at the final exams!",
    "Gods don't fall ill.",
    "Now, to claim a part of the mainland for myself!",
};

// Rows 0 to 3 come before the battle and 4 to 7 after it. Row 8 appears in neither list and is
// named separately by remarkRow, so it must keep its place at that index.
const RivalScript Scene5::script{.backdrop = {10, 10}, .music = {"Cutscene2", "Cutscene2"}, .align = ui::WindowAlign::Bottom,
    .first = {{R, 0}, {P, 1}, {R, 2}, {P, 3}}, .second = {{P, 4}, {R, 5}, {P, 6}, {R, 7}},
    .fight = &map::MapConfrontation::mainland_road_fight, .step = 4, .remarkRow = 8,
    .dialog = &Scene5::dialog,
    .make = [](bool part2) -> std::shared_ptr<Scene> { return std::make_shared<Scene5>(part2); }};

}  // namespace cutscenes
