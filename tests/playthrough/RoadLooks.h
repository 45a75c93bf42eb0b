#pragma once
// The road's later screens looked at as a newcomer meets them (RoadLooksTest.cpp, and the
// places, confrontations and encounters of RoadPlacesTest.cpp): a game saved and loaded
// through the save screens, every page of a story scene read and looked at, each choice
// answered, each battle looked at once it is set out, every screen checked by the shared
// layout check (and written as pictures when QUORVELD_ROAD_SHOTS is set).
#include <memory>
#include <string>
#include <vector>

#include "Looks.h"
#include "Playthrough.h"
#include "cutscenes/MagicBattle.h"
#include "kit/SoundMixer.h"

namespace playthrough {

// A story flag's value, placed where the progress integer keeps it.
constexpr int flag(int i, int v) {
    constexpr int SHIFT[] = {4, 7, 10, 13, 16, 20, 21, 22};
    return v << SHIFT[i];
}
inline bool inTheArea() { return Main::isArea(); }

class RoadLooks : public Playthrough {
protected:
    // Music that a scene waits for ends by the game's frames, not the test's hurry.
    void SetUp() override;
    void TearDown() override { kit::SoundMixer::setClock({}); }
    static constexpr int FRAME_RATE = 24;

    Looks looks{*play.scene.shell.headless};
    int shots = 0;
    std::vector<std::string> pages;  // every page read, in turn
    // The team manager's header over its list of other followers stands on the
    // manager's own panel, above the list's frame.
    const layout_check::Options byDesign{.beside = {"Other Followers:"}};
    ::testing::AssertionResult look(const std::string& name);

    void enterArea(const std::string& point);

    // The name of the next picture of a scene.
    std::string shot(const std::string& scene);

    // One page of a dialogue box, typed to its end, looked at, then dismissed.
    void readPage(const std::string& scene);

    // Plays a story scene out as a player does, looking at everything it shows: each
    // page is read, each choice answered with the first of `answers` it offers (else its
    // first entry), other windows looked at and closed, each battle looked at once it is
    // set out and fought by the team's own rules, until the world map is back with
    // nothing open.
    ::testing::AssertionResult playScene(const std::string& scene, const std::vector<std::string>& answers = {},
                                         bool (*back)() = &Main::isMap);
    static constexpr int MAX_FRAMES = 60000, BATTLE_SET_OUT = 30;

    // Travels to a confrontation's point and plays its scene out.
    ::testing::AssertionResult confront(const std::string& point, const std::string& scene,
                                        const std::vector<std::string>& answers = {});
};

} // namespace playthrough
