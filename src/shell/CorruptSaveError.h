#pragma once
// A saved-game stream that cannot be read back: cut short, of an unknown version, or
// naming something that does not exist. Thrown by the readers of a save (the whole game,
// a slot's head); the player sees "Corrupted Save File" or a slot marked corrupted.
#include <stdexcept>

class CorruptSaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
