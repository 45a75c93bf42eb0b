#pragma once
// The game in play, saved as it stands when the game must end on a file of its own found
// damaged as it was read (GameFiles::tellDamaged): the player keeps what they played since
// the last autosave. It goes to a slot of its own, "rescued" (or "rescued-2" … when taken),
// never over another slot, the autosave least of all, and the message that ends the game
// names it; Load Game lists it like any slot once the game is built again.
#include <optional>
#include <string>

class RescueSave {
public:
    static constexpr const char* SLOT = "rescued";
    static constexpr int MOST_NAMES = 100;

    struct Outcome {
        std::optional<std::string> slot;  // the slot written
        std::string failure;              // why it could not be, when it could not
    };
    // Writes the game in play, if there is one (none: nothing written, no failure).
    static Outcome write();

private:
    // The slot's n-th name (from 1).
    static std::string name(int n);
};
