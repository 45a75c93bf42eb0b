// A small C++ lexer: enough of the language to find names and braces, not to compile.
#include "CppTokens.h"

#include <cctype>

namespace unitybatches {
namespace {

// The cast matters: isalpha and isalnum are undefined for negative values, which a plain char can
// hold for bytes above 127.
bool identStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The punctuators whose two characters matter to the scan; every other one is a single
// character.
bool twoCharPunct(char a, char b) {
    // Keeping these whole means that a single : or > in the tokens is never half of a scope or
    // arrow operator.
    return (a == ':' && b == ':') || (a == '-' && b == '>');
}

// Walks the source once, with i_ as the only position. Each handler must move i_ forward, or run
// would loop forever. Comments, literals and numbers are passed over without a token, but the
// lines inside them still have to be counted for the tokens that follow.
class Lexer {
public:
    explicit Lexer(const std::string& source) : s_(source) {}

    std::vector<Token> run() {
        while (i_ < s_.size()) step();
        // Moves the result out, so a Lexer is good for one run.
        return std::move(out_);
    }

private:
    void step() {
        char c = s_[i_];
        if (c == '\n') { newline(); return; }
        // A spliced line counts as a new line but does not end a directive, so a macro's
        // continuation lines stay marked as part of it.
        if (c == '\\' && peek(1) == '\n') { i_ += 2; ++line_; return; }
        if (std::isspace(static_cast<unsigned char>(c))) { ++i_; return; }
        // Comments are skipped before lineStart_ is cleared, so a # that follows a block comment
        // on its line still opens a directive.
        if (c == '/' && peek(1) == '/') { skipLineComment(); return; }
        if (c == '/' && peek(1) == '*') { skipBlockComment(); return; }
        // The flag is set before the push, so the # itself is marked too.
        if (c == '#' && lineStart_) { directive_ = true; lineStart_ = false; push(Token::Kind::Punct, "#"); ++i_; return; }
        lineStart_ = false;
        if (c == '"' || c == '\'') { skipQuoted(c); return; }
        // Must come before the identifier test, which would take the R as a name and leave the
        // quote to skipQuoted.
        if (rawStringAhead()) { skipRawString(); return; }
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && std::isdigit(static_cast<unsigned char>(peek(1))))) {
            skipNumber();
            return;
        }
        if (identStart(c)) { identifier(); return; }
        if (twoCharPunct(c, peek(1))) { push(Token::Kind::Punct, s_.substr(i_, 2)); i_ += 2; return; }
        push(Token::Kind::Punct, std::string(1, c));
        ++i_;
    }

    // Returns a null character past the end, so callers can look ahead without a bounds check.
    char peek(size_t ahead) const { return i_ + ahead < s_.size() ? s_[i_ + ahead] : '\0'; }

    void newline() {
        ++i_;
        ++line_;
        lineStart_ = true;
        directive_ = false;
    }

    void push(Token::Kind kind, std::string text) { out_.push_back({kind, std::move(text), line_, directive_}); }

    void identifier() {
        size_t start = i_;
        while (i_ < s_.size() && identChar(s_[i_])) ++i_;
        std::string word = s_.substr(start, i_ - start);
        // An encoding prefix glued to a literal (u8"...", L'x') belongs to the literal.
        if (i_ < s_.size() && (s_[i_] == '"' || s_[i_] == '\'') &&
            (word == "u8" || word == "u" || word == "U" || word == "L")) {
            skipQuoted(s_[i_]);
            return;
        }
        push(Token::Kind::Identifier, std::move(word));
    }

    void skipLineComment() {
        while (i_ < s_.size() && s_[i_] != '\n') {
            if (s_[i_] == '\\' && peek(1) == '\n') { i_ += 2; ++line_; continue; }
            ++i_;
        }
    }

    void skipBlockComment() {
        i_ += 2;
        while (i_ < s_.size() && !(s_[i_] == '*' && peek(1) == '/')) {
            // Counted here and not through newline(), since a line break inside a comment does not
            // end a directive.
            if (s_[i_] == '\n') ++line_;
            ++i_;
        }
        // An unclosed comment leaves i_ beyond the end, which the loop in run treats as finished.
        i_ += 2;
    }

    void skipQuoted(char quote) {
        ++i_;
        while (i_ < s_.size() && s_[i_] != quote && s_[i_] != '\n') {
            // The character after a backslash is taken with it, so an escaped quote does not end
            // the literal.
            if (s_[i_] == '\\') ++i_;
            ++i_;
        }
        ++i_;
    }

    // R"delim( ... )delim", with or without an encoding prefix already taken as an
    // identifier: the prefix forms are rare enough in this code to ignore.
    bool rawStringAhead() const { return s_[i_] == 'R' && peek(1) == '"'; }

    void skipRawString() {
        size_t open = s_.find('(', i_ + 2);
        if (open == std::string::npos) { i_ = s_.size(); return; }
        // For R"x(a)x" the delimiter is x and the search is for )x", so plain quotes and
        // backslashes inside have no effect.
        std::string close = ")" + s_.substr(i_ + 2, open - i_ - 2) + "\"";
        size_t end = s_.find(close, open);
        size_t stop = end == std::string::npos ? s_.size() : end + close.size();
        for (size_t k = i_; k < stop; ++k)
            if (s_[k] == '\n') ++line_;
        i_ = stop;
    }

    // A pp-number, digit separators and exponents included: 1'000, 0x1p-3, 2.5e+10f.
    void skipNumber() {
        while (i_ < s_.size()) {
            char c = s_[i_];
            // Takes the sign along with the exponent; otherwise 2.5e+10 would stop at the + and
            // leave it as a token.
            if ((c == 'e' || c == 'E' || c == 'p' || c == 'P') && (peek(1) == '+' || peek(1) == '-')) { i_ += 2; continue; }
            // Without this the separator in 1'000 would be read as the start of a character
            // literal.
            if (c == '\'' && identChar(peek(1))) { i_ += 2; continue; }
            if (!identChar(c) && c != '.') break;
            ++i_;
        }
    }

    // A reference, not a copy: the source must outlive the Lexer.
    const std::string& s_;
    size_t i_ = 0;
    int line_ = 1;
    // True at the start, so a # on the first line counts as a directive.
    bool lineStart_ = true;
    bool directive_ = false;
    std::vector<Token> out_;
};

} // namespace

std::vector<Token> tokenize(const std::string& source) { return Lexer(source).run(); }

} // namespace unitybatches
