#pragma once
// The one implementation of a set of hooks that a higher layer installs: get() answers it,
// or, until one is installed, a T of the hooks' own silent defaults. The pointer is
// constant-initialised, so that hooks installed by another file's initialiser are never
// overwritten by a later one's.
template <class T>
class Installed {
public:
    static T& get() { return installed ? *installed : silent(); }
    static void install(T* one) { installed = one; }

private:
    static T& silent() {
        static T none;
        return none;
    }
    static inline T* installed = nullptr;
};
