#pragma once
// The name a parameterised test's case goes by: its own words, each character a test's
// name may not hold made an underscore. For INSTANTIATE_TEST_SUITE_P over cases with a
// `name`: pass test_names::ByName{}.
#include <cctype>
#include <string>

namespace test_names {

inline std::string fromWords(std::string words) {
    for (char& c : words)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return words;
}

struct ByName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return fromWords(info.param.name);
    }
};

} // namespace test_names
