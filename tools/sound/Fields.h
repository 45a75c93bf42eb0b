#pragma once
// The "key=value" words of one recipe line, with typed look-ups and defaults.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace sound {

class Fields {
public:
    // Words without "=" are kept in order as `words`.
    static Fields parse(const std::vector<std::string>& tokens);

    double num(const std::string& key, double fallback) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    std::vector<std::string> words;

private:
    std::map<std::string, std::string> values_;
};

// Splits a line into words at spaces and tabs; a "#" after a space starts a comment.
std::vector<std::string> splitWords(const std::string& line);

class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace sound
