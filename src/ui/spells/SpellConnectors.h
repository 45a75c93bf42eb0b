#pragma once
// The connectors of the spell tree, as one table of segments. A wing laid out downwards
// (its spells in rows) or across (in columns) has a fork from each of its two first
// spells to that spell's two children, and a link from a child to the extra spell below
// or beside it. A connector is drawn as its bar, in the colour that tells whether the
// child may be learnt, then its outline in black; every segment is placed relative to
// the connector's anchor (a fork's place in its wing, a link's parent icon).
#include <cstdint>

namespace ui::SpellConnectors {

enum class Shape : uint8_t { DownFork, AcrossFork, DownLink, AcrossLink };
enum class Paint : uint8_t { Bar, Outline };

struct Segment {
    Shape shape;
    Paint paint;
    int x, y, w, h;
};

// Where a wing's two forks stand: the first FIRST pixels across from the wing's corner,
// the second STEP further.
struct ForkPlaces {
    int first, step;
};
inline constexpr ForkPlaces DOWN_FORKS{49, 68}, ACROSS_FORKS{40, 140};

// In drawing order within each shape and paint.
inline constexpr Segment SEGMENTS[] = {
    // A downward fork: a stem down from the spell, a crossbar, two legs down to the children.
    {Shape::DownFork, Paint::Bar, -16, 32, 2, 9},
    {Shape::DownFork, Paint::Bar, -33, 41, 34, 2},
    {Shape::DownFork, Paint::Bar, -33, 43, 2, 8},
    {Shape::DownFork, Paint::Bar, 1, 41, 2, 10},
    {Shape::DownFork, Paint::Outline, -17, 32, 1, 9},
    {Shape::DownFork, Paint::Outline, -14, 32, 1, 9},
    {Shape::DownFork, Paint::Outline, -33, 40, 16, 1},
    {Shape::DownFork, Paint::Outline, -13, 40, 16, 1},
    {Shape::DownFork, Paint::Outline, -31, 43, 32, 1},
    {Shape::DownFork, Paint::Outline, -34, 40, 1, 11},
    {Shape::DownFork, Paint::Outline, 3, 40, 1, 11},
    {Shape::DownFork, Paint::Outline, -31, 44, 1, 7},
    {Shape::DownFork, Paint::Outline, 0, 44, 1, 7},
    // A fork across: a stem from the spell to its first child, a bar down from it and a
    // stem to the second child.
    {Shape::AcrossFork, Paint::Bar, -8, 16, 19, 2},
    {Shape::AcrossFork, Paint::Bar, 1, 18, 2, 32},
    {Shape::AcrossFork, Paint::Bar, 1, 50, 10, 2},
    {Shape::AcrossFork, Paint::Outline, -8, 15, 19, 1},
    {Shape::AcrossFork, Paint::Outline, -8, 18, 9, 1},
    {Shape::AcrossFork, Paint::Outline, 3, 18, 8, 1},
    {Shape::AcrossFork, Paint::Outline, 0, 19, 1, 33},
    {Shape::AcrossFork, Paint::Outline, 3, 19, 1, 30},
    {Shape::AcrossFork, Paint::Outline, 0, 52, 11, 1},
    {Shape::AcrossFork, Paint::Outline, 3, 49, 8, 1},
    // The links to the extra spells: one stem down from the icon's foot, or across from
    // its right side.
    {Shape::DownLink, Paint::Bar, 16, 32, 2, 19},
    {Shape::DownLink, Paint::Outline, 15, 32, 1, 19},
    {Shape::DownLink, Paint::Outline, 18, 32, 1, 19},
    {Shape::AcrossLink, Paint::Bar, 32, 16, 19, 2},
    {Shape::AcrossLink, Paint::Outline, 32, 15, 19, 1},
    {Shape::AcrossLink, Paint::Outline, 32, 18, 19, 1},
};

} // namespace ui::SpellConnectors
