/*
 * Packs the story step and eight flags into PlaceholderWorldMap::progress and mirrors the first
 * five flags in their scenes' state. setProgressFlag updates both sides; code that writes progress
 * as a whole has to call runFlagHooks afterwards.
 */
#include "placeholders/PlaceholderStoryServices.h"

#include <array>

#include "cutscenes/Scene13.h"
#include "cutscenes/Scene3.h"
#include "cutscenes/Scene4.h"
#include "cutscenes/Scene6.h"
#include "cutscenes/Scene7.h"
#include "placeholders/PlaceholderWorldMap.h"

namespace {

// The widths of flags 0 to 7, which lie above the story step's four bits in order.
constexpr std::array<int, 8> FLAG_WIDTHS{3, 3, 3, 3, 4, 1, 1, 1};
constexpr int STEP_BITS = 4;

// Adds up the widths below flag i: flag 2 starts at bit 4 + 3 + 3 = 10.
int flagShift(int i) {
    int shift = STEP_BITS;
    for (int k = 0; k < i; ++k) shift += FLAG_WIDTHS[k];
    return shift;
}

bool validFlag(int i) { return i >= 0 && i < static_cast<int>(FLAG_WIDTHS.size()); }

}  // namespace

void PlaceholderStoryServices::addProgress(int n) {
    int32_t& p = PlaceholderWorldMap::progress;
    // The step only moves forward: at step 5, a call with 3 changes nothing. The flags above it
    // are kept.
    if ((p & 15) < n) p = (p & ~15) | (n & 15);
}

// Keep v within the flag's width, 0 to 7 for flag 0, so that the stored bits and the scene's state
// agree.
void PlaceholderStoryServices::setProgressFlag(int i, int v) {
    if (!validFlag(i)) return;
    flagHook(i, v);
    int32_t mask = ((1 << FLAG_WIDTHS[i]) - 1) << flagShift(i);
    int32_t& p = PlaceholderWorldMap::progress;
    p = (p & ~mask) | ((v << flagShift(i)) & mask);
}

int PlaceholderStoryServices::progressFlag(int i) {
    if (!validFlag(i)) return 0;
    return (PlaceholderWorldMap::progress >> flagShift(i)) & ((1 << FLAG_WIDTHS[i]) - 1);
}

void PlaceholderStoryServices::runFlagHooks() {
    for (int i = 0; i < static_cast<int>(FLAG_WIDTHS.size()); ++i) flagHook(i, progressFlag(i));
}

// The hooks of the scenes' flags keep each scene's state equal to its flag.
void PlaceholderStoryServices::flagHook(int i, int v) {
    switch (i) {
    case 0: cutscenes::Scene3::state = v; break;
    case 1: cutscenes::Scene4::state = v; break;
    case 2: cutscenes::Scene6::state = v; break;
    case 3: cutscenes::Scene7::state = v; break;
    case 4: cutscenes::Scene13::state = v; break;
    default: break;
    }
}
