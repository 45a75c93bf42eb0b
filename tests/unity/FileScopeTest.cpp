// The unity batcher's reading of a source: which names a file lends to the files after
// it in a batch, and which pairs of files must not share one.
#include <gtest/gtest.h>

#include "Conflicts.h"
#include "FileScope.h"

#include <algorithm>
#include <set>
#include <string>

using unitybatches::FileScope;
using unitybatches::Source;
using unitybatches::scanFile;

namespace {

// Returns a set, so neither order nor repetition matters to a case: a name recorded twice looks
// the same as once.
std::set<std::string> declared(const std::string& source) {
    std::set<std::string> names;
    for (const auto& name : scanFile(source).names) names.insert(name.name);
    return names;
}

// One text read as a whole file and the exact names it must yield; what identifies the case in a
// failure.
struct DeclarationCase {
    const char* what;
    const char* source;
    std::set<std::string> names;
};

// Names are recorded without their namespace, so a::b's inner is just inner. Declarators are split
// at commas, giving A and B, but not at commas inside template arguments, parameters or
// initializers. Names that stay below namespace scope are left out: members, parameters, locals
// and ON of the enum class, while RED and GREEN of the plain enum spill out and count. In the
// constructor cases the brace of b_{2} comes before the real body, so a reader that took it for
// the body could lose its place before helper.
const DeclarationCase DECLARATIONS[] = {
    {"constants in an anonymous namespace", "namespace {\nconstexpr int A = 1, B = 2;\nconst char* const C[] = {\"x\"};\n}",
     {"A", "B", "C"}},
    {"a template type's commas", "namespace { std::map<int, std::string> table; }", {"table"}},
    {"functions, static and templated", "static int f(int x = 3) { return x; }\ntemplate <typename T> T g(T t) { return t; }",
     {"f", "g"}},
    {"classes, aliases and unscoped enumerators",
     "namespace { struct S { int member; }; using Alias = int; enum Colour { RED, GREEN = 2 }; enum class Mode { ON }; }",
     {"S", "Alias", "Colour", "RED", "GREEN", "Mode"}},
    {"members' definitions declare nothing new", "Foo::Foo() : a_(1), b_{2} {}\nFoo::~Foo() {}\nint Foo::count = 0;",
     {}},
    {"a function after a constructor with braced initializers",
     "Foo::Foo() : b_{2} { run(); }\nstatic void helper() {}", {"helper"}},
    {"a lambda and a braced initializer", "namespace { auto twice = [](int x) { return 2 * x; };\nconstexpr std::array<int, 2> PAIR{1, 2}; }",
     {"twice", "PAIR"}},
    {"a named namespace and its alias", "namespace fs = std::filesystem;\nnamespace a::b { int inner; }", {"fs", "inner"}},
    {"test macros declare nothing; BENCHMARK_MAIN declares main",
     "TEST(Suite, Name) { int local = 1; }\nTEST_F(Fixture, Other) {}\nBENCHMARK_MAIN();", {"main"}},
    {"macros left defined, not those taken back", "#define KEPT 1\n#define GONE 2\n#undef GONE", {"KEPT"}},
    {"a forward declaration is no new name", "class Main;\nstruct Area;", {}},
    {"a nested class defined outside its class", "struct Scene::Guard { int hp; };", {}},
    {"names in comments and strings are not code",
     "// int commented;\nconst char* s = \"int quoted;\";\nconst char* r = R\"(int raw;)\";", {"s", "r"}},
    {"attributes before functions",
     "namespace { [[noreturn]] void fail(const char* why) { throw why; } }\n[[nodiscard]] static int count();\n"
     "template <typename T> [[nodiscard]] inline T twice(T t) { return t + t; }\nextern \"C\" [[noreturn]] void stop();",
     {"fail", "count", "twice", "stop"}},
    {"attributes and specifiers before variables",
     "[[maybe_unused]] constexpr int LIMIT = 3;\n[[deprecated(\"old\")]] static int legacy = 0, later;\n"
     "alignas(16) static char buffer[64];\nusing Old [[deprecated]] = int;",
     {"LIMIT", "legacy", "later", "buffer", "Old"}},
    {"a compiler's own attribute, a type taken from an expression and a pointer to a function",
     "__attribute__((target(\"avx2\"))) inline int fill8(int n) { return n; }\ndecltype(make(1)) made = make(1);\n"
     "static void (*handler)(int) = nullptr;",
     {"fill8", "made", "handler"}},
};

TEST(FileScope, FindsTheNamesAFileDeclaresAtNamespaceScope) {
    // Equality fails on an extra name as well as a missing one, so the empty sets are real checks.
    for (const auto& c : DECLARATIONS) EXPECT_EQ(declared(c.source), c.names) << c.what;
}

// The path is a label: the text to scan comes from the argument, not from disk.
Source source(const char* path, const char* text) { return {path, scanFile(text)}; }

// Two files in batch order, and whether the names of the first could change what the second means.
struct ClashCase {
    const char* what;
    const char* earlier;
    const char* later;
    bool clash;
};

// In a shared batch the anonymous namespaces of both files are one, so in the first case f would
// find 95 in its own namespace before the using-directive's 7, and still compile. Bare names count
// as lookups: v.size and world::Tile cannot land on an anonymous name, but world::helper reaches a
// namespace world that the earlier file opened. Using-directives, using-enums and operators clash
// even when the later file never writes the name, because they change lookup unseen; a
// using-declaration or directive that both files write adds nothing new.
const ClashCase CLASHES[] = {
    // The fault this all guards against: a test's constant found in place of a fixture's.
    {"an anonymous constant reaching a later file's lookup", "namespace { constexpr int BUSH = 95; }",
     "namespace fixture { constexpr int BUSH = 7; }\nusing namespace fixture;\nnamespace { int f() { return BUSH; } }",
     true},
    {"unrelated names", "namespace { int a; }", "namespace { int b; }", false},
    {"a member access is no lookup", "namespace { int size; }", "int f(const V& v) { return v.size; }", false},
    {"a qualified name never reaches an anonymous one", "namespace { int Tile; }", "int f() { return world::Tile; }",
     false},
    {"a qualified name reaches the same named namespace", "namespace world { int helper(); }",
     "int f() { return world::helper(); }", true},
    {"the same using-declaration names one thing", "namespace { using world::Tile; }",
     "namespace { using world::Tile; Tile t; }", false},
    {"a using-declaration the later file lacks", "namespace { using world::Tile; }", "Tile t;", true},
    {"the same name declared twice", "static int helper() { return 1; }", "static int helper() { return 2; }", true},
    {"the same name declared twice behind an attribute",
     "namespace { [[noreturn]] void fail(const char* why) { throw why; } }",
     "namespace { [[noreturn]] void fail(int code) { throw code; } }", true},
    {"a using-directive the later file does not write", "using namespace kit;", "int f();", true},
    {"a using-directive both write", "using namespace kit;", "using namespace kit;\nint f();", false},
    {"a using-enum the later file does not write", "namespace { using enum Mode; }", "int m = ON;", true},
    {"a macro a later file uses", "#define WIDE 3", "int w = WIDE;", true},
    {"an operator at namespace scope", "namespace { bool operator==(const A&, const A&) { return true; } }", "int f();",
     true},
};

TEST(FileScope, KeepsApartFilesThatCouldLendEachOtherAName) {
    for (const auto& c : CLASHES) {
        Source earlier = source("earlier.cpp", c.earlier), later = source("later.cpp", c.later);
        // conflicts takes the pair in batch order and is empty when nothing keeps the two apart,
        // whereas clash must give the same answer with the pair swapped.
        EXPECT_EQ(!unitybatches::conflicts(earlier, later).empty(), c.clash) << c.what;
        EXPECT_EQ(unitybatches::clash(later, earlier), c.clash) << c.what << " (either way round)";
    }
}

} // namespace
