/*
 * Breaks a recipe line into words and sorts them into key=value pairs and plain words. The values
 * stay text until num or text asks for them, so a malformed number is reported at look-up and not
 * while parsing.
 */
#include "Fields.h"

#include <sstream>

namespace sound {

Fields Fields::parse(const std::vector<std::string>& tokens) {
    Fields f;
    for (const std::string& t : tokens) {
        // Only the first "=" splits, so a=b=c stores b=c under a. A repeated key keeps its last
        // value.
        size_t eq = t.find('=');
        if (eq == std::string::npos) f.words.push_back(t);
        else f.values_[t.substr(0, eq)] = t.substr(eq + 1);
    }
    return f;
}

double Fields::num(const std::string& key, double fallback) const {
    auto it = values_.find(key);
    // Only a missing key gets the fallback; an empty value, as in gain=, is an error.
    if (it == values_.end()) return fallback;
    try {
        size_t used = 0;
        double v = std::stod(it->second, &used);
        // stod stops at the first character it cannot use: for 12ab it returns 12 with used at 2
        // of 4, which is refused here.
        if (used != it->second.size()) throw std::invalid_argument(key);
        return v;
    } catch (const std::exception&) {
        throw RecipeError("not a number: " + key + "=" + it->second);
    }
}

std::string Fields::text(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

std::vector<std::string> splitWords(const std::string& line) {
    // "#" opens a comment at the start of a line or after a space ("F#" is a key).
    size_t cut = std::string::npos;
    for (size_t i = 0; i < line.size() && cut == std::string::npos; ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) cut = i;
    // Without a comment cut is still npos, and substr then returns the whole line.
    std::string body = line.substr(0, cut);
    std::istringstream in(body);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

} // namespace sound
