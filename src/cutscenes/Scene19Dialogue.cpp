// The tournament's lines.
#include "cutscenes/Scene19.h"

namespace cutscenes {

// Scene19 refers to these lines by index, so their order is part of the script. Rows 0 to 2
// surround the first battle, 3 to 5 precede the final and 6 to 10 follow it; 11 and 12 are the
// proclamation, and 13 to 26 match the fourteen entries of WISHES in order. Literals without a
// comma between them form one row, as in rows 0 and 11. The fixed size catches a surplus row at
// compile time, but a missing one would leave an empty string at the end and shift the rows after
// the gap.
const std::array<std::string, 27> Scene19::dialog{
    "Welcome, finalists, to the Overgod Appointment Tournament! The winner becomes the next Overgod of "
    "Voviza. The first round:\nBoudri against $name,\n$rival against Didevu.\nGood luck to you all!",
    "What a good fight, and what fun! Now win the next one, and become the Overgod!",
    "Thank you, Boudri. I'll do my best.",
    "So this is the last battle. Its winner will be the Overgod.",
    "I'm going all out, number two.",
    "Neither will I hold back, rule-breaker!",
    "Congratulations, $name. The next Overgod!",
    "I can hardly believe it.",
    "A fair defeat. I suppose some deities are just better suited to field work than others.",
    "Thank you, $rival. I expect you to stay close behind me.",
    "Count on it.",
    "Deities and immortals of Voviza! I proclaim $name the new Overgod. From this day the Overgod watches "
    "over every deity of this world, keeps the precepts and judges those who break them.",
    "Thank you, everyone! I look forward to working with you all.",
    "Congratulations, $name! I always saw promise in you.",
    "Well, I did not expect that.",
    "What a relief that a progressive young deity was chosen. Better times are coming for all of us.",
    "I admit I am surprised. But on behalf of the holy forest, I welcome your appointment.",
    "How unpredictable the universe has become. How amusing.",
    "Congratulations, the crown is yours to keep! Come party with me, the night is deep!",
    "After centuries of security I was out of practice, $name. You deserve to be the Overgod. Good luck.",
    "$name, my grandchild, the Overgod within a single year! I could not be prouder.",
    "You did it. Just as you promised.",
    "I did!",
    "Don't grow complacent. Slip once and I'll step right in.",
    "One planet is not enough. Next, the universe!",
    "Ha! As your competitor, I insist on hearing of your plans.",
    "I'll send word through the Overgod's office. May the best deity win!",
};

}  // namespace cutscenes
