/*
 * Checks a hint id and puts the matching text on screen as a message box under the main object's
 * inner display. An id is just a position in the list, and no state is kept between calls.
 */
#include "world/Sign.h"

#include "shell/Main.h"
#include "ui/DialogBox.h"

namespace world {

// Entries have no id of their own, so inserting, removing or reordering one changes the hint
// behind each later id; a new hint belongs at the end. Neighbouring literals with no comma between
// them join into one entry, as in the autosave hint, so a dropped comma merges two hints and
// shifts the rest.
const std::vector<std::string> Sign::list{
    "Revive all followers by leaving a location or drinking from a red fountain.",
    "Only active and reserve followers can be used in a location - if they all die, it's game over.",
    "The order of active followers is important. Only the top follower can use melee attacks.",
    "Some followers have long range skills and will be able to attack from any position.",
    "You can use spells to change follower order during battle.",
    "Some skills (like strike) use equipment, and the attacks can be improved by equipping better weapons.",
    "You can drag items and spells to your hotbar for easy access. Your spells are in your profile.",
    "Books can teach followers new skills, but followers can only have 1-4 skills depending on their level.",
    "You can rename followers by opening the follower manager, clicking on a follower then clicking on their name.",
    "The game autosaves to the \"AUTOSAVE\" slot every time you travel to a location, confrontation, or hit a "
    "checkpoint.",
    "Some chests may start battles when you open them - and you'll only get the treasure if you win the battle!",
    "You can bring up the type damage table by clicking on a follower's type in the bestiary.",
    "You'll typically find stronger enemy groups the further you travel to the right in a location.",
    "Divine followers draw mana from the left side of your mana slider. Drag the slider to give more mana to you or "
    "divine followers.",
    "Arcane followers have their own mana pool. You can recharge them with items, spells or blue fountains.",
    "Martial followers don't require mana for any of their skills - even if the skill would normally cost mana!",
    "The defend battle mode can be used to keep enemies alive while you convert them.",
    "Your mana can be recharged by items, bright blue fountains or by leaving the location.",
    "Ropes allow you to return to the location where you left, instead of taking you back to the start.",
    "If you're having trouble in one location, try another as your followers may be weak against enemies in that "
    "location.",
    "When fighting other deities, they will also be able to cast spells! What they cast is written in red text at "
    "the top of the screen.",
    "Followers whose level is higher than your deific level will not fight for you and run away during battle.",
};

void Sign::display(int id) {
    // The negative test comes first, so the cast to size_t sees only values from 0 up. With 22
    // entries, id 21 shows the last hint and id 22 returns. Without a main instance there is
    // nothing to attach the box to.
    if (id < 0 || static_cast<size_t>(id) >= list.size() || !Main::instance) return;
    // Added at once (not queued), so the party stops on this very frame.
    Main::instance->inner->addChild(Main::messageBox(list[id]));
}

} // namespace world
