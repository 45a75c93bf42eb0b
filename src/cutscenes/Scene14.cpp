/*
 * Holds the data of a rival scene: eight lines, and a script telling RivalScene who speaks each,
 * which battle belongs to it and how to build the scene for either half.
 */
#include "cutscenes/Scene14.h"

#include "map/MapConfrontation.h"

namespace cutscenes {

const std::vector<std::string> Scene14::dialog{
    "I told you to stay away. What are you doing here?",
    "I have come to confront Aia. I found out that Aia is the murderer.",
    "I reached the same conclusion. I am going in alone, and the credit is mine.",
    "Your threats don't scare me, $rival. How about a little co-operation?",
    "Co-operation between rivals? Defeating Aia could make one of us the Overgod!",
    "Then let's battle for the right to enter first.",
    "Looks like I get the head start, $rival!",
    "Hurry up, then. I'll be close behind you.",
};

// Each pair is a speaker and a row of dialog. R has the even rows in both halves' numbering up to
// row 4, but row 6 is P's, so a speaker cannot be worked out from the row number.
const RivalScript Scene14::script{.backdrop = {13, 13}, .music = {"Cutscene2", "Cutscene2"}, .align = ui::WindowAlign::Bottom,
    .first = {{R, 0}, {P, 1}, {R, 2}, {P, 3}, {R, 4}, {P, 5}}, .second = {{P, 6}, {R, 7}},
    .fight = &map::MapConfrontation::case_closed_fight, .step = 10,
    .dialog = &Scene14::dialog,
    .make = [](bool part2) -> std::shared_ptr<Scene> { return std::make_shared<Scene14>(part2); }};

}  // namespace cutscenes
