// Didevu's lines, and the guardians' talk in the sealed areas.
#include "cutscenes/Scene13.h"

namespace cutscenes {

// Scene13.cpp picks these rows by number: 0 to 10 the accusation, 11 and 12 a visit without proof,
// 13 to 27 the proof, 28 and 29 the reminder, 30 and 31 the first report, 32 and 33 the second.
// Speakers go by odd or even row, so a row added in the middle shifts both text and speaker for
// those after it. A comma lost between two rows would join them and leave the last row empty.
// withLocation fills in $loc but leaves $name as it is.
const std::array<std::string, 34> Scene13::dialog{
    "Didevu! You murdered the Overgod. What do you have to say in your defence?",
    "And who are you, that I should answer to you?",
    "I am $name, a Distinguished Deity. The Academy Head sent me to investigate.",
    "Never heard of so minor a god. Though I admit I am glad of my coming promotion.",
    "Your evil alignment, and now your gladness: that is proof enough of your guilt!",
    "How dare you! I would never break the first precept!",
    "But you just said you welcomed the promotion.",
    "So would many gods. So would you, I am sure.",
    "...Fair enough. Then prove your innocence.",
    "You are the accuser. Bring me proof of my guilt first.",
    "I will find it!",
    "Well, $name? Have you found anything?",
    "Not yet. But I will, soon.",
    "I found this forbidden dark item. Here is your proof!",
    "I forged that item to lock away the $loc, an unruly area. I had the Overgod's leave; here it is, in "
    "writing.",
    "It says here that your darkest powers are sealed inside the item...",
    "So I lack the power it takes to kill a deity.",
    "Then why did you keep silent?",
    "I owed nothing to a rude accuser. I am still offended.",
    "I am sorry. How can I make amends?",
    "Use the item, and it will unseal the $loc. Beat or convert the unique followers there to bring the area "
    "under control, and you will have me as an ally.",
    "Gladly. But first the murderer must be found.",
    "It must be Aia. Boudri has already been confronted.",
    "Aia? A good deity, a murderer?",
    "Aia and the Overgod were bitter rivals from the very start.",
    "Then I must confront Aia at once!",
    "Aia is strong: prepare well before you face her. Help me regain the sealed areas, and I will help you "
    "against Aia.",
    "Thank you!",
    "Tell me again about the forbidden items.",
    "The Book of Sealing lies in the Sacred Fields and seals the Overworld; the Underworld Key lies in the "
    "Naga Swamp and seals the Underworld. Beat or convert the unique followers there, and I will help you "
    "against Aia.",
    "I have regained control of the $loc!",
    "Then I forgive you. Take this powerful weapon.",
    "The $loc is under control as well!",
    "I am grateful. Take this second weapon.",
};

// Row 0 is the player's only line before the celestial battle; rows 1 to 4 are the talk with the
// lich. guard gives speakers by place in the guardian's row list, not by row number, so row 1 is
// the player's and row 2 the lich's. These lines skip withLocation, so $loc would not be filled in
// here.
const std::array<std::string, 5> Scene13::dialog2{
    "Without a master, this celestial's magic runs wild and keeps the whole area in chaos. It must be "
    "subdued!",
    "Are you the master of the undead? On Didevu's behalf, I order you to submit!",
    "In life I was a great wizard. I serve no god, and I refuse.",
    "I am $name, and I will become the Overgod. You will submit!",
    "Such weak magic, child. How amusing.",
};

}  // namespace cutscenes
