#pragma once
// Splits a C++ source file into the tokens the unity batcher reasons about: identifiers
// and punctuation with their lines. Comments, string and character literals and numbers
// are dropped; a preprocessor line's tokens are kept but marked, so that a scan of
// declarations can step over them while a scan of uses still sees them.
#include <string>
#include <vector>

namespace unitybatches {

struct Token {
    enum class Kind { Identifier, Punct };
    Kind kind;
    std::string text;
    int line;
    bool directive;  // part of a preprocessor line
};

std::vector<Token> tokenize(const std::string& source);

} // namespace unitybatches
