/*
 * Supplies only data: the lines, and a script that RivalScene plays.
 */
#include "cutscenes/Scene10.h"

#include "map/MapConfrontation.h"

namespace cutscenes {

// The script refers to these lines by index, so inserting or moving a row means renumbering its
// pairs.
const std::vector<std::string> Scene10::dialog{
    "So, where should the investigation begin?",
    "Keep out of my way. If you fail, we could both be demoted, or worse.",
    "Working together would be faster.",
    "I want the glory of solving this case alone. Get in my way and you'll regret it.",
    "You have no power over me.",
    "I am heir to one of the most influential deity families. Think again.",
    "Only strength counts, $rival. Keep your political scheming!",
    "You insufferable little upstart!",
    "There was no time for this fight, and it's all your fault.",
    "You started it!",
};

// Rows 0 to 7 lead to the battle, and rows 8 and 9 follow a victory. remarkRow keeps its default
// of -1, so no remark is opened on the world map.
const RivalScript Scene10::script{.backdrop = {10, 10}, .music = {"Cutscene2", "Cutscene2"}, .align = ui::WindowAlign::Bottom,
    .first = {{P, 0}, {R, 1}, {P, 2}, {R, 3}, {P, 4}, {R, 5}, {P, 6}, {R, 7}}, .second = {{R, 8}, {P, 9}},
    .fight = &map::MapConfrontation::cooperation_fight, .step = 6,
    .dialog = &Scene10::dialog,
    .make = [](bool part2) -> std::shared_ptr<Scene> { return std::make_shared<Scene10>(part2); }};

}  // namespace cutscenes
