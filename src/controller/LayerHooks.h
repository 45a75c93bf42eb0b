#pragma once
// Where the game joins its layers the way back up. A folder that needs something of one
// above it (the rules of the game's sounds and state, the item table of the map's items,
// and so on) owns a small hook with silent defaults; join() installs the game's answers
// into all of them, in one place. It runs as the game's classes are initialised
// (MainStart.cpp) and again from FreshRun::reset, so that a test, a benchmark or the
// screenshot tool starts with the game's hooks even if a run before it replaced one.
//
// A hook's storage is constant-initialised: a raw pointer to an interface or a plain
// function pointer, never a std::function or another object with a constructor, which
// another file's initialiser could construct after join() set it, and so lose it. The
// answers installed are function-local statics, made on first use.
class LayerHooks {
public:
    static void join();
};
