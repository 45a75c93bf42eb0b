/*
 * Holds the button labels and the two ways a visit to a trial deity ends, each writing the story
 * flag before leaving the area.
 */
#include "cutscenes/TrialDuel.h"

#include <array>

#include "map/MapPoint.h"
#include "shell/Main.h"

namespace cutscenes {

const char* TrialDuel::offerLabel(int offer) {
    static const std::array<const char*, 4> labels{"", "Accept Trial", "Repeat Trial", "Fight"};
    return labels.at(offer);
}

void TrialDuel::decideLater(int flag, int state) {
    // Only a first meeting moves the flag, from 0 to 1; leaving in FAILED (2) or PASSED (3) keeps
    // that progress.
    if (state == NOT_MET) map::MapPoint::setProgressFlag(flag, PUT_OFF);
    if (Main::instance) Main::instance->leaveArea(true);
}

void TrialDuel::endDuel(int flag) {
    map::MapPoint::setProgressFlag(flag, BEATEN);
    if (Main::instance) Main::instance->leaveArea(false);
    Main::autosave();
}

}  // namespace cutscenes
