/*
 * Holds the lines and the script of a two-half conversation with no battle between the halves: who
 * speaks which row, over which backdrops and music, and the story step. The constructor hands the
 * script to RivalScene, and nothing here drives the dialogue itself. Table and script are tied by
 * row number alone, so a change to one has to be matched in the other.
 */
#include "cutscenes/Scene16.h"

namespace cutscenes {

// Neighbouring literals with no comma between them join into one row: row 14, the Academy Head's
// welcome, spans four. A comma dropped between two rows would still compile and would lower the
// number of each later row by one.
const std::vector<std::string> Scene16::dialog{
    "Congratulations on the promotion, number two.",
    "Thank you, rule-breaker.",
    "Hey! Don't call me that.",
    "That forbidden magic of yours sealed another deity's power. That breaks the rules.",
    "Fine, fine. You know, the Overgod and Aia had been rivals since their graduation. Just like...",
    "Just like the two of us.",
    "Strange, isn't it, $name? I... I wanted to say...",
    "Sorry!",
    "I'm sorry for always being so hostile and quarrelsome.",
    "I'm sorry too. And you saved my life; that makes up for everything. I suppose that makes us...",
    "Don't get sentimental on me now.",
    "Promise me one thing: don't kill me if I become the Overgod.",
    "Ha! Only if you promise the same. Look, the Academy Head is about to speak.",
    "Let's go.",
    "Welcome, Upper Deities: Boudri, Didevu; and welcome, $name and $rival. The Overgod is gone, and a "
        "new one must be chosen. This time the next Overgod will not be appointed. The next Overgod will be "
        "chosen by a tournament, open to the four of you, and the winner will rule over all of Voviza and "
        "its deities. Prepare yourselves well.",
    "A tournament? Needless. I will win it anyway.",
    "Age isn't everything, you know.",
    "A tournament is fairer than counting followers. $name and $rival have had little time to gather "
        "any, and strength in battle is what an Overgod needs most of all.",
    "A tournament, how grand, a battle to command! But tell me, Head, how will the pairings be planned?",
    "Each of you must first conquer one area of the Overgod's kingdom. How well you do there decides the "
        "pairings of the first round. Go now, and good luck.",
    "I can't wait!",
};

// Rows 0 to 13 make up the first half, 14 to 20 the second. P and R stand for player and rival; 12
// and 24 are the numbers Scene19 names HEAD and BOUDRI. Since the script is plain data, make
// supplies the concrete class for whichever half is asked for.
const RivalScript Scene16::script{.backdrop = {7, 6}, .music = {"Cutscene5", "Cutscene1"}, .align = ui::WindowAlign::Centre,
    .first = {{R, 0}, {P, 1}, {R, 2}, {P, 3}, {R, 4}, {P, 5}, {R, 6}, {Speaker::BOTH, 7}, {R, 8}, {P, 9}, {R, 10},
              {P, 11}, {R, 12}, {P, 13}},
    .second = {{12, 14}, {26, 15}, {R, 16}, {12, 17}, {24, 18}, {12, 19}, {P, 20}},
    .fight = nullptr, .step = 12,
    .dialog = &Scene16::dialog,
    .make = [](bool part2) -> std::shared_ptr<Scene> { return std::make_shared<Scene16>(part2); }};

}  // namespace cutscenes
