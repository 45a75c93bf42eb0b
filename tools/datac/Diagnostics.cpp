/*
 * Turns a problem into one line of text, such as "a.txt:12: column 'hp': message", and appends it
 * in the order reported; nothing is thrown, so the caller carries on.
 */
#include "Diagnostics.h"

namespace datac {

void Diagnostics::error(const std::string& file, int line, const std::string& column,
                        const std::string& message) {
    messages_.push_back(file + ":" + std::to_string(line) + ": column '" + column + "': " + message);
}

void Diagnostics::error(const std::string& file, int line, const std::string& message) {
    messages_.push_back(file + ":" + std::to_string(line) + ": " + message);
}

void Diagnostics::error(const std::string& file, const std::string& message) {
    messages_.push_back(file + ": " + message);
}

} // namespace datac
