/*
 * Builds, on the first call, the table pairing each fight with its story state, enemy levels and
 * starting function. A state is one integer: the step, 13 at most here, fills the low four bits,
 * and flag values are joined above it.
 */
#include "StoryRoad.h"

#include "map/MapPoint.h"

namespace story_road {

namespace {

constexpr int CONQUERED = 7;

// A story flag's value, placed where the progress integer keeps it.
int flag(int i, int v) {
    // Flags start above the step's four bits, each past the widths of those before it: flag(0, 7)
    // is 112, so step 3 becomes 115. Values are not masked and must fit their width.
    int shift = 4;
    for (int k = 0; k < i; ++k) shift += map::MapPoint::flag_size[k];
    return v << shift;
}

} // namespace

const std::array<Fight, FIGHTS>& fights() {
    static const std::array<Fight, FIGHTS> all{{
        {"Lindi", 1, 7, 9, &map::MapConfrontation::lindi_fight},
        {"Tak", 1, 7, 9, &map::MapConfrontation::tak_fight},
        {"Mainland Road", 3 | flag(0, CONQUERED), 12, 14, &map::MapConfrontation::mainland_road_fight},
        {"Ell", 4 | flag(0, CONQUERED), 15, 17, &map::MapConfrontation::ell_fight},
        {"Vysara", 4 | flag(0, CONQUERED), 15, 17, &map::MapConfrontation::vysara_fight},
        {"Cooperation", 5 | flag(0, CONQUERED) | flag(2, CONQUERED), 17, 19, &map::MapConfrontation::cooperation_fight},
        {"Case Closed", 9 | flag(0, CONQUERED) | flag(2, CONQUERED), 24, 26, &map::MapConfrontation::case_closed_fight},
        {"Aia", 10 | flag(0, CONQUERED) | flag(2, CONQUERED), 27, 29, &map::MapConfrontation::aia_fight},
        {"Boudri", 13 | flag(0, CONQUERED) | flag(2, CONQUERED), 31, 34, &map::MapConfrontation::boudri_fight},
        {"Showdown", 13 | flag(0, CONQUERED) | flag(2, CONQUERED), 31, 34, &map::MapConfrontation::rival_fight},
    }};
    return all;
}

} // namespace story_road
