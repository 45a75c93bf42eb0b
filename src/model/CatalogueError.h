#pragma once
// A catalogue file of the game's data that cannot be read: missing, cut short, or naming
// something that does not come before it. The game cannot start without its
// catalogues, so this ends the run through the crash reporter; the text names the file
// and says what was wrong with it.
#include <stdexcept>
#include <string>

class CatalogueError : public std::runtime_error {
public:
    CatalogueError(const std::string& file, const std::string& reason)
        : std::runtime_error("The data file \"" + file + "\" is damaged: " + reason) {}

    // The file is not there, or cannot be opened.
    static CatalogueError missing(const std::string& file) { return CatalogueError(file); }

private:
    explicit CatalogueError(const std::string& file)
        : std::runtime_error("The data file \"" + file + "\" is missing or cannot be read.") {}
};
