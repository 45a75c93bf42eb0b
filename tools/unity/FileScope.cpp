// Finds the names a file declares at namespace scope by walking its statements outside
// every class, function and initializer body. It reads declarations the way this code
// base writes them; anything it cannot place errs towards counting more names.
#include "FileScope.h"

#include "CppTokens.h"

#include <cctype>
#include <set>

namespace unitybatches {
namespace {

const std::set<std::string>& keywords() {
    static const std::set<std::string> words = {
        "alignas", "alignof", "auto", "bool", "char", "char8_t", "char16_t", "char32_t", "class",
        "const", "consteval", "constexpr", "constinit", "decltype", "default", "delete", "double",
        "enum", "explicit", "extern", "false", "final", "float", "friend", "inline", "int", "long",
        "mutable", "namespace", "noexcept", "nullptr", "operator", "override", "private", "protected",
        "public", "register", "requires", "short", "signed", "sizeof", "static", "static_assert",
        "struct", "template", "this", "thread_local", "true", "typedef", "typename", "union",
        "unsigned", "using", "virtual", "void", "volatile", "wchar_t"};
    return words;
}

bool isKeyword(const std::string& s) { return keywords().count(s) != 0; }

bool macroLike(const std::string& s) {
    bool upper = false;
    for (char c : s) {
        if (std::islower(static_cast<unsigned char>(c))) return false;
        if (std::isupper(static_cast<unsigned char>(c))) upper = true;
    }
    return upper;
}

using Tokens = std::vector<Token>;

bool is(const Tokens& t, size_t i, const char* text) { return i < t.size() && t[i].text == text; }
bool ident(const Tokens& t, size_t i) { return i < t.size() && t[i].kind == Token::Kind::Identifier; }

// Index just past the bracket group opening at `i` (any of ( [ { <), counting only its own kind.
size_t skipGroup(const Tokens& t, size_t i) {
    static const std::map<std::string, std::string> closer = {{"(", ")"}, {"[", "]"}, {"{", "}"}, {"<", ">"}};
    const std::string open = t[i].text, close = closer.at(open);
    int depth = 0;
    for (; i < t.size(); ++i) {
        if (t[i].text == open) ++depth;
        else if (t[i].text == close && --depth == 0) return i + 1;
    }
    return t.size();
}

// Index just past an attribute starting at `i` ([[...]], alignas(...), __attribute__((...)),
// __declspec(...)), or `i` where none does. An attribute declares nothing, and the scan of
// a statement must find the declaration's name past it.
size_t skipAttribute(const Tokens& t, size_t i) {
    static const std::set<std::string> spelled = {"alignas", "__attribute__", "__declspec"};
    if (is(t, i, "[") && is(t, i + 1, "[")) return skipGroup(t, i);
    if (ident(t, i) && spelled.count(t[i].text) && is(t, i + 1, "(")) return skipGroup(t, i + 1);
    return i;
}

class Scanner {
public:
    explicit Scanner(const Tokens& all) {
        for (const Token& token : all) (token.directive ? directiveTokens_ : code_).push_back(token);
    }

    FileScope run() {
        collectUses();
        collectMacros();
        walk();
        return std::move(out_);
    }

private:
    // Every identifier that is not a member access (after . or ->) and not a header name.
    void collectUses() {
        for (const Tokens* list : {&code_, &directiveTokens_}) {
            const Tokens& t = *list;
            for (size_t i = 0; i < t.size(); ++i) {
                if (t[i].directive && is(t, i, "#") && is(t, i + 1, "include")) {
                    int line = t[i].line;
                    while (i + 1 < t.size() && t[i + 1].line == line) ++i;
                    continue;
                }
                if (!ident(t, i) || isKeyword(t[i].text)) continue;
                if (i > 0 && (t[i - 1].text == "." || t[i - 1].text == "->")) continue;
                bool qualified = i > 1 && t[i - 1].text == "::" && (ident(t, i - 2) || t[i - 2].text == ">");
                (qualified ? out_.qualifiedUses : out_.uses).emplace(t[i].text, t[i].line);
            }
        }
    }

    void collectMacros() {
        std::map<std::string, int> defined;
        const Tokens& t = directiveTokens_;
        for (size_t i = 0; i + 2 < t.size(); ++i) {
            if (t[i].text != "#" || !ident(t, i + 2)) continue;
            if (t[i + 1].text == "define") defined[t[i + 2].text] = t[i + 2].line;
            if (t[i + 1].text == "undef") defined.erase(t[i + 2].text);
        }
        for (auto& [name, line] : defined) out_.names.push_back({name, line, "", ""});
    }

    std::string scopePath() const {
        std::string path;
        for (const std::string& name : namespaces_)
            if (!name.empty()) path += (path.empty() ? "" : "::") + name;
        return path;
    }

    void declare(const std::string& name, int line, const std::string& target = "") {
        if (!name.empty() && !isKeyword(name)) out_.names.push_back({name, line, scopePath(), target});
    }

    // Statements at namespace scope, one at a time.
    void walk() {
        const Tokens& t = code_;
        Tokens head;
        size_t i = 0;
        while (i < t.size()) {
            const std::string& x = t[i].text;
            if (size_t past = skipAttribute(t, i); past != i) {
                i = past;
            } else if (x == "(" || x == "[") {
                size_t end = skipGroup(t, i);
                head.insert(head.end(), t.begin() + i, t.begin() + end);
                i = end;
            } else if (x == ";") {
                statement(head);
                head.clear();
                ++i;
            } else if (x == "}") {
                if (!namespaces_.empty()) namespaces_.pop_back();
                head.clear();
                ++i;
            } else if (x == "{") {
                i = openBrace(head, i);
            } else {
                head.push_back(t[i]);
                ++i;
            }
        }
        statement(head);  // a last statement without its semicolon
    }

    // A brace at namespace scope: a namespace opens, or a body or initializer is stepped
    // over. Returns where the walk goes on.
    size_t openBrace(Tokens& head, size_t i) {
        const Tokens& t = code_;
        Tokens h = withoutTemplates(head);
        size_t k = is(h, 0, "inline") ? 1 : 0;
        if (is(h, k, "namespace")) {
            std::string name;
            for (size_t j = k + 1; j < h.size(); ++j)
                if (ident(h, j)) name += (name.empty() ? "" : "::") + h[j].text;
            namespaces_.push_back(name);
            head.clear();
            return i + 1;
        }
        if (h.size() == 1 && h[0].text == "extern") {  // extern "C" { ... }
            namespaces_.push_back("");
            head.clear();
            return i + 1;
        }
        size_t end = skipGroup(t, i);
        if (h.empty()) {  // a body after a constructor's braced member initializers
            head.clear();
            return end;
        }
        bool classBody = (h[0].text == "struct" || h[0].text == "class" ||
                                        h[0].text == "union" || h[0].text == "enum") && !hasTopLevel(h, "(") && !hasTopLevel(h, "=");
        bool initializer = hasTopLevel(h, "=") || (!classBody && !hasTopLevel(h, "("));
        if (classBody || initializer) {
            if (classBody && h[0].text == "enum" && !is(h, 1, "class") && !is(h, 1, "struct")) enumerators(i, end);
            // The statement goes on to its semicolon: `} name;` or `= {...};`.
            head.push_back(t[i]);
            head.push_back(t[end - 1]);
            return end;
        }
        statement(head);  // a function's head: its body declares nothing here
        head.clear();
        return end;
    }

    void enumerators(size_t open, size_t end) {
        const Tokens& t = code_;
        for (size_t j = open + 1; j + 1 < end; ++j) {
            if (t[j].text == "(" || t[j].text == "{" || t[j].text == "[") { j = skipGroup(t, j) - 1; continue; }
            if (ident(t, j) && (t[j - 1].text == "{" || t[j - 1].text == ","))
                declare(t[j].text, t[j].line);
        }
    }

    static bool hasTopLevel(const Tokens& h, const char* text) {
        int angles = 0;
        for (size_t j = 0; j < h.size(); ++j) {
            if (h[j].text == "operator") {  // operator==( or operator=(: its symbol is no initializer
                while (j + 1 < h.size() && h[j + 1].text != "(") ++j;
                continue;
            }
            if (angles == 0 && h[j].text == text) return true;
            if (h[j].text == "(" || h[j].text == "[" || h[j].text == "{") { j = skipGroup(h, j) - 1; continue; }
            if (h[j].text == "<") ++angles;
            if (h[j].text == ">" && angles > 0) --angles;
        }
        return false;
    }

    static Tokens withoutTemplates(const Tokens& head) {
        size_t j = 0;
        while (is(head, j, "template")) {
            ++j;
            if (is(head, j, "<")) j = skipGroup(head, j);
        }
        return Tokens(head.begin() + static_cast<long>(j), head.end());
    }

    void statement(const Tokens& head) {
        Tokens h = withoutTemplates(head);
        if (h.empty()) return;
        if (ident(h, 0) && macroLike(h[0].text) && is(h, 1, "(")) { macroStatement(h[0]); return; }
        if (h[0].text == "static_assert") return;
        if (h[0].text == "using") { usingStatement(h); return; }
        if (h[0].text == "namespace") {  // namespace alias = other;
            std::string target = "namespace ";
            for (size_t j = 3; j < h.size(); ++j) target += h[j].text;
            out_.usingDeclarations.insert(scopePath() + "|" + target);
            if (ident(h, 1)) declare(h[1].text, h[1].line, target);
            return;
        }
        if (h[0].text == "typedef") { typedefName(h); return; }
        bool classKey = h[0].text == "struct" || h[0].text == "class" || h[0].text == "union";
        // `class X;` names a class declared in a header too: it can clash, never mislead.
        if (classKey && h.size() == 2 && ident(h, 1)) return;
        if (classKey || h[0].text == "enum") classHead(h);
        declarators(h);
    }

    void usingStatement(const Tokens& h) {
        // `using enum E;` brings E's enumerators, which the scan cannot list: it is kept
        // like a using-directive, which a later file of the batch must write too.
        if (is(h, 1, "namespace") || is(h, 1, "enum")) {
            std::string nominated = h[1].text == "enum" ? "enum " : "";
            for (size_t j = 2; j < h.size(); ++j) nominated += h[j].text;
            out_.directives.emplace(scopePath() + "|" + nominated, h[0].line);
            return;
        }
        if (ident(h, 1) && is(h, 2, "=")) {  // using alias = type; the same alias twice names one type
            std::string target = "=";
            for (size_t j = 3; j < h.size(); ++j) target += h[j].text;
            out_.usingDeclarations.insert(scopePath() + "|" + target);
            declare(h[1].text, h[1].line, target);
            return;
        }
        std::string target;  // using a::b::name;
        for (size_t j = 1; j < h.size(); ++j) target += h[j].text;
        out_.usingDeclarations.insert(scopePath() + "|" + target);
        for (size_t j = h.size(); j-- > 1;)
            if (ident(h, j)) { declare(h[j].text, h[j].line, target); return; }
    }

    void typedefName(const Tokens& h) {
        for (size_t j = 0; j + 2 < h.size(); ++j)
            if (h[j].text == "(" && h[j + 1].text == "*" && ident(h, j + 2)) { declare(h[j + 2].text, h[j + 2].line); return; }
        for (size_t j = h.size(); j-- > 1;)
            if (ident(h, j)) { declare(h[j].text, h[j].line); return; }
    }

    void classHead(const Tokens& h) {
        for (size_t j = 1; j < h.size(); ++j) {
            if (h[j].text == "class" || h[j].text == "struct") continue;
            if (h[j].text == "[" || h[j].text == "(") { j = skipGroup(h, j) - 1; continue; }
            if (h[j].text == "alignas") continue;
            if (ident(h, j) && !is(h, j + 1, "::")) declare(h[j].text, h[j].line);  // not Outer::Inner
            return;
        }
    }

    // The names of `type a = ..., b;`, of `ret f(...)` and of `operator@(...)`.
    void declarators(const Tokens& h) {
        int angles = 0;
        size_t j = 0;
        for (; j < h.size(); ++j) {
            const std::string& x = h[j].text;
            if (x == "<") { ++angles; continue; }
            if (x == ">" && angles > 0) { --angles; continue; }
            if (angles > 0) continue;
            if (x == "operator") { operatorName(h, j); return; }
            if (x == "(" && j > 0 && h[j - 1].text == "decltype") { j = skipGroup(h, j) - 1; continue; }
            if (x == "(" && j > 0 && isKeyword(h[j - 1].text) && h[j - 1].text != "operator") continue;  // void (*f)(...)
            if (x == "=" || x == "(" || x == "{" || x == "[" || x == ":") break;
        }
        size_t name = j;
        while (name > 0 && !ident(h, name - 1)) --name;
        if (name == 0) return;
        if (name >= 2 && (h[name - 2].text == "::" || h[name - 2].text == "~")) return;  // a member's definition
        if (j == 1 && is(h, 1, "(")) return;  // f(...) alone: a macro's use
        declare(h[name - 1].text, h[name - 1].line);
        laterDeclarators(h, j);
    }

    void laterDeclarators(const Tokens& h, size_t from) {
        for (size_t j = from; j + 1 < h.size(); ++j) {
            if (h[j].text == "(" || h[j].text == "[" || h[j].text == "{") { j = skipGroup(h, j) - 1; continue; }
            if (h[j].text == "," && ident(h, j + 1) && (j + 2 == h.size() || is(h, j + 2, "=") || is(h, j + 2, ",") ||
                                                      is(h, j + 2, "{") || is(h, j + 2, "[")))
                declare(h[j + 1].text, h[j + 1].line);
        }
    }

    // A macro at namespace scope declares what its expansion says, which the scan does
    // not see: the test and benchmark macros' names are unique by construction.
    void macroStatement(const Token& macro) {
        static const std::set<std::string> known = {
            "TEST", "TEST_F", "TEST_P", "TYPED_TEST", "TYPED_TEST_P", "INSTANTIATE_TEST_SUITE_P",
            "BENCHMARK", "BENCHMARK_CAPTURE", "BENCHMARK_DEFINE_F", "BENCHMARK_REGISTER_F"};
        if (known.count(macro.text)) return;
        if (macro.text == "BENCHMARK_MAIN") { declare("main", macro.line); return; }
        out_.opaque.push_back(macro.line);
    }

    // An operator joins the overload set of every expression that uses its symbol, which
    // no identifier shows: the file is marked to be batched alone.
    void operatorName(const Tokens& h, size_t at) {
        if (at >= 2 && h[at - 1].text == "::") return;
        out_.opaque.push_back(h[at].line);
    }

    Tokens code_;
    Tokens directiveTokens_;
    std::vector<std::string> namespaces_;
    FileScope out_;
};

} // namespace

FileScope scanFile(const std::string& source) { return Scanner(tokenize(source)).run(); }

} // namespace unitybatches
