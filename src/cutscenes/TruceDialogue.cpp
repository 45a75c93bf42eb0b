// The two truce deities' lines and what sets them apart.
#include "cutscenes/Scene3.h"
#include "cutscenes/Scene4.h"
#include "map/MapConfrontation.h"

namespace cutscenes {

namespace {

// These shared lines must stay above the two tables: objects at namespace scope in one file are
// constructed from top to bottom, and the tables copy the strings while they are being built.
const std::string REFUSE = "A truce that won't last? No thanks. Prepare to fight!";
const std::string CONSIDER = "I'll think about your offer.";
const std::string ACCEPT_SECOND = "Then we are allies. Thank you!";
const std::string REFUSE_SECOND = "Your truce means nothing to me. Prepare to fight!";

}  // namespace

// A row's position is its meaning, since TruceScene::Row indexes this table directly. Rows 0 to 4
// are the opening, 5 to 7 the player's answers to the first offer, 8 the farewell, 9 to 14 the
// lines of later visits and 15 to 17 the answers to the second offer. A row inserted or removed
// would make every later step say the wrong line.
const std::vector<std::string> Scene3::dialog{
    "How dare you bring strife to this island! For fifty years I have tended it and its people, and now "
    "Tak is at my door and you come knocking as well.",
    "I mean to become the Overgod. Give me the island, and you may leave with your most loyal followers.",
    "Abandon my followers? Never. They love me and they need me.",
    "Then I challenge you to a duel!",
    "Wait. Why not challenge Tak instead? He cares nothing for his followers. Beat him, and I will give "
    "you one of my most precious items.",
    "An alliance, then. I hope Tak is as bad as you say.",
    REFUSE,
    CONSIDER,
    "You are strong... Take my followers. I will be better off far away from Tak.",
    "So, have you decided to challenge Tak for my alliance and my gift?",
    "Come back once you have beaten Tak, and the gift is yours.",
    "Tak is gone at last! Here is the token I promised you.",
    "Tak was not as bad as you said. I have allied with him instead. Prepare to fight!",
    "You beat Tak! He was so cruel to his followers. Let us have a truce; I will give you one of my most "
    "precious items for it.",
    "Do you accept my alliance and my gift, for beating Tak?",
    ACCEPT_SECOND,
    REFUSE_SECOND,
    CONSIDER,
};

// Tak's opening has six rows instead of five, so each later line stands one below its counterpart
// in Lindi's table: the farewell is row 9 here and row 8 there. A change to the opening's length
// must be matched in openingRows and rowShift.
const std::vector<std::string> Scene4::dialog{
    "Tak! I challenge you to a duel. The winner gets the island, the loser leaves with its most loyal "
    "followers.",
    "I have been the god of this island for nearly a century, and no one around is worshipped more. Go "
    "home, child.",
    "Good. I was hoping to find someone strong to beat.",
    "Another young upstart... And Lindi has spied on me ever since I went to her swamp looking for the "
    "Hydra once. It wasn't even there!",
    "The Hydra? What do you...",
    "I have an idea. Beat Lindi for me, and I will give you something valuable in return. Everyone wins, "
    "except her.",
    "Deal. I will take Lindi down.",
    REFUSE,
    CONSIDER,
    "You will regret this humiliation!",
    "Have you decided to take Lindi down, for my alliance and my gift?",
    "Come back once you have beaten Lindi, and a valuable gift is yours.",
    "Lindi is gone at last! Here, a token of my appreciation.",
    "I decided not to bring Lindi down. I have allied with her. Prepare to fight!",
    "You beat Lindi! No more spying, no more talk of that Hydra. Let us have a truce; I will give you a "
    "precious item for it.",
    "Do you accept my alliance and my gift, for beating Lindi?",
    ACCEPT_SECOND,
    REFUSE_SECOND,
    CONSIDER,
};

// With playerOpens false the deity says rows 0, 2 and 4 and the player rows 1 and 3. Only
// addresses of the other scene's members are taken, so it does not matter that Scene4::deity is
// defined further down.
const TruceDeity Scene3::deity{
    .flag = FLAG, .portrait = 13, .backdrop = 9, .music = "Cutscene4", .align = ui::WindowAlign::Centre,
    .fight = &map::MapConfrontation::lindi_fight, .gift = 16, .rowShift = 0, .playerOpens = false,
    .openingRows = 5, .dialog = &Scene3::dialog, .state = &Scene3::state, .otherState = &Scene4::state,
    .other = &Scene4::deity};

// The mirror of Scene3::deity: state and otherState are swapped, and each deity's other points to
// its counterpart. Both states are read through pointers, so a step sees their current values.
const TruceDeity Scene4::deity{
    .flag = FLAG, .portrait = 14, .backdrop = 8, .music = "Cutscene3", .align = ui::WindowAlign::Bottom,
    .fight = &map::MapConfrontation::tak_fight, .gift = 17, .rowShift = 1, .playerOpens = true,
    .openingRows = 6, .dialog = &Scene4::dialog, .state = &Scene4::state, .otherState = &Scene3::state,
    .other = &Scene3::deity};

}  // namespace cutscenes
