#pragma once
// A saved record that names something outside its catalogue or is otherwise
// unusable. The saved-game loader turns it, like kit::EOFError, into
// "Corrupted Save File".
#include <stdexcept>
#include <string>

class RecordError : public std::runtime_error {
public:
    explicit RecordError(const std::string& what) : std::runtime_error(what) {}
};
