// The rules that keep a unity batch compiling what its files say, each file as if alone.
#include "Conflicts.h"

namespace unitybatches {
namespace {

// Where a later file first uses an earlier file's name, or 0. A name in an anonymous
// namespace or at global scope is never reached through a namespace's qualifier.
int useLine(const FileScope& later, const Declared& name) {
    if (auto use = later.uses.find(name.name); use != later.uses.end()) return use->second;
    if (name.scope.empty()) return 0;
    auto use = later.qualifiedUses.find(name.name);
    return use == later.qualifiedUses.end() ? 0 : use->second;
}

std::string at(const std::string& path, int line) { return path + ":" + std::to_string(line); }

// Where a later file declares the same name, or 0: two definitions would not compile.
int declaredLine(const FileScope& later, const std::string& name) {
    for (const Declared& other : later.names)
        if (other.name == name) return other.line;
    return 0;
}

} // namespace

std::vector<std::string> conflicts(const Source& earlier, const Source& later) {
    std::vector<std::string> found;
    for (const Declared& name : earlier.scope.names) {
        // Writing the same using-declaration or alias again names the same thing.
        if (!name.target.empty() && later.scope.usingDeclarations.count(name.scope + "|" + name.target)) continue;
        if (int line = useLine(later.scope, name))
            found.push_back(at(later.path, line) + ": uses '" + name.name + "', which " + at(earlier.path, name.line) +
                            " declares at namespace scope");
        else if (int line = declaredLine(later.scope, name.name))
            found.push_back(at(later.path, line) + ": declares '" + name.name + "' as " + at(earlier.path, name.line) +
                            " does");
    }
    for (const auto& [directive, line] : earlier.scope.directives) {
        if (later.scope.directives.count(directive)) continue;
        std::string nominated = directive.substr(directive.find('|') + 1);
        bool isEnum = nominated.rfind("enum ", 0) == 0;
        found.push_back(at(earlier.path, line) + ": 'using " + (isEnum ? "" : "namespace ") + nominated +
                        "' would reach " + later.path + ", which does not write it");
    }
    for (int line : earlier.scope.opaque)
        found.push_back(at(earlier.path, line) + ": an operator or macro at namespace scope declares what " +
                        later.path + " might find");
    return found;
}

bool clash(const Source& a, const Source& b) { return !conflicts(a, b).empty() || !conflicts(b, a).empty(); }

} // namespace unitybatches
