#pragma once
// What one source file brings to a unity batch and what it takes from it.
//
// In a unity build the files of a batch are compiled as one translation unit, so every
// name a file declares at namespace scope (in an anonymous namespace, as a static, or in
// a named namespace), every macro it defines and every using-directive it writes stays
// visible to the files after it. A later file that uses such a name may then find the
// earlier file's declaration instead of the one it found alone, and still compile. The
// scan is deliberately broad: any identifier a later file uses outside member access
// counts as a use.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace unitybatches {

struct Declared {
    std::string name;
    int line;
    std::string scope;   // the named namespaces around it, "a::b"; "" for global and anonymous
    std::string target;  // for `using a::b;`, what it names ("a::b"); else empty
};

struct FileScope {
    std::vector<Declared> names;           // namespace-scope names and macros left defined
    std::map<std::string, int> directives;  // "scope|namespace" of each using-directive, with its line
    std::set<std::string> usingDeclarations;  // "scope|target" of each `using a::b;`
    std::map<std::string, int> uses;          // identifiers looked up unqualified, with their first line
    std::map<std::string, int> qualifiedUses; // identifiers after a namespace or class name and ::
    std::vector<int> opaque;  // lines of operators and unknown macros at namespace scope: the file goes alone
};

FileScope scanFile(const std::string& source);

} // namespace unitybatches
