/*
 * Picks one stage of Didevu's story on each visit, from the story step and the bits in state, and
 * plays it as a run of boxes. startScene chooses between the accusation, the proof, a report on a
 * regained area and a plain reminder. A report leads through a weapon box, and the first weapon
 * may lead straight into the second report. The paths all end in leave. location_name must be set
 * before say runs, since say puts it into the text at once.
 */
#include "cutscenes/Scene13.h"

#include "cutscenes/Reward.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"

namespace cutscenes {


namespace {
const std::string LOCATION_KEY = "$loc";
}

Scene13::Scene13() {
    MainMenu::drawBackground(graphics(), {0, 0, BACKDROP});
    Main::playBGM(MUSIC);
}

std::string Scene13::withLocation(const std::string& text) {
    std::string out = text;
    // The search goes on after the inserted name, so a name that itself held the key would not be
    // replaced again.
    for (size_t at = out.find(LOCATION_KEY); at != std::string::npos;
         at = out.find(LOCATION_KEY, at + location_name.size()))
        out.replace(at, LOCATION_KEY.size(), location_name);
    return out;
}

// Every box of the scene names the location current when it is built.
void Scene13::say(const std::vector<Line>& lines, CloseCallback last) {
    std::vector<Line> named;
    for (const auto& l : lines) named.push_back({l.who, withLocation(l.text)});
    Dialogue::say(named, std::move(last));
}

void Scene13::startScene() {
    int p = playerSpeaker();
    int step = map::MapPoint::getPart();
    if (step < ACCUSED) {
        map::MapPoint::addProgress(ACCUSED);
        std::vector<Line> lines;
        // Rows 0 to 10 alternate, with the player on the even ones.
        for (int row = 0; row <= 10; ++row) lines.push_back({row % 2 == 0 ? p : DIDEVU, dialog[row]});
        say(lines, &Scene13::leave);
    } else if (step == ACCUSED) {
        proof();
    } else if ((state & OVERWORLD_WON) && !(state & OVERWORLD_TOLD)) {
        report(OVERWORLD_TOLD, OVERWORLD, state & UNDERWORLD_TOLD, p);
    } else if ((state & (UNDERWORLD_WON | UNDERWORLD_TOLD)) == UNDERWORLD_WON) {
        // The mask passes only when the area is won and not yet reported: state 4 gives 4 and
        // passes, state 12 gives 12 and does not.
        report(UNDERWORLD_TOLD, UNDERWORLD, state & OVERWORLD_TOLD, p);
    } else {
        say({{p, dialog[28]}, {DIDEVU, dialog[29]}}, &Scene13::leave);
    }
}

// With a sealing item, the case turns: Didevu is cleared and Aia named.
void Scene13::proof() {
    int p = playerSpeaker();
    // When both sealing items are held, the Overworld's is the one shown and named.
    bool overworld = Reward::held(Main::item_list, OVERWORLD_SEAL) >= 1;
    if (!overworld && Reward::held(Main::item_list, UNDERWORLD_SEAL) < 1) {
        say({{DIDEVU, dialog[11]}, {p, dialog[12]}}, &Scene13::leave);
        return;
    }
    map::MapPoint::addProgress(PROVEN);
    location_name = map::MapPoint::list.at(overworld ? OVERWORLD : UNDERWORLD)->name;
    std::vector<Line> lines;
    for (int row = 13; row <= 27; ++row) lines.push_back({row % 2 == 1 ? p : DIDEVU, dialog[row]});
    say(lines, &Scene13::leave);
}

// One area's report: the first earns the first weapon, the second the other.
void Scene13::report(int bit, int point, bool second, int p) {
    map::MapPoint::setProgressFlag(FLAG, state | bit);
    location_name = map::MapPoint::list.at(point)->name;
    if (second) say({{p, dialog[32]}, {DIDEVU, dialog[33]}}, &Scene13::getSecondItem);
    else say({{p, dialog[30]}, {DIDEVU, dialog[31]}}, &Scene13::getFirstItem);
}

bool Scene13::getFirstItem(ui::DialogBox& box) {
    return then([] {
        auto found = Reward::giveEquipment(FIRST_WEAPON);
        found->setOnClose(&Scene13::checkNextItem);
        Main::openMenuLater(found);
    })(box);
}

bool Scene13::getSecondItem(ui::DialogBox& box) {
    return then([] {
        auto found = Reward::giveEquipment(SECOND_WEAPON);
        found->setOnClose(&Scene13::leave);
        Main::openMenuLater(found);
    })(box);
}

// After the first weapon, the other area when it is regained too.
bool Scene13::checkNextItem(ui::DialogBox& box) {
    // Reached only after a first report, so at most one area has been told. With state 7
    // (Overworld won and told, Underworld won) the Underworld is reported next. It is passed as
    // the second, so it ends in getSecondItem and leave, not here again.
    int p = playerSpeaker();
    if (state & OVERWORLD_TOLD) {
        if (state & UNDERWORLD_WON) return then([p] { report(UNDERWORLD_TOLD, UNDERWORLD, true, p); })(box);
    } else if (state & OVERWORLD_WON) {
        return then([p] { report(OVERWORLD_TOLD, OVERWORLD, true, p); })(box);
    }
    return leave(box);
}

bool Scene13::leave(ui::DialogBox& box) { return then(&Scene13::doLeave)(box); }

void Scene13::doLeave() {
    if (Main::instance) Main::instance->leaveArea();
}

}  // namespace cutscenes
