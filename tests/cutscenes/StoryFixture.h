#pragma once
// A new game on the scene stage with the story at its start, and the way a story scene
// is shown: a mosaic, then the scene as the view without the menu button. The player
// is "Kel" (gender 0, Neutral): portrait 1, the rival "Ryga" at portrait 8, with a party
// that lasts into a battle. No automatic save stands at the start, so a fight's own
// save shows.
#include <gtest/gtest.h>

#include <memory>

#include "ConfrontationEnd.h"
#include "SceneStage.h"
#include "cutscenes/Scene1.h"
#include "map/MapPoint.h"

// The speakers of a run of pages in order, as SceneStage::speakers lists them.
using Speakers = std::vector<std::string>;

// The menu Ell and Vysara open on each visit: their offer (the trial, a retry or the
// duel), then "Leave".
namespace offer_menu {
inline constexpr int FIRST = 0, LEAVE = 1;
}

struct StoryFixture : ::testing::Test {
    cutscenes_test::SceneStage scene;
    void SetUp() override {
        Main::newGame("Kel", 0, 1, 6);
        confrontation_end::forgetAutosave();
        confrontation_end::sturdyParty();
    }
    template <class S, class... Args>
    void show(Args... args) {
        Main::startMosaic();
        Main::instance->setView(std::make_shared<S>(args...), false);
        scene.shell.pastMosaic();
    }
    // The first page of a story line as a box shows it.
    static std::string firstPage(const std::string& line) {
        return cutscenes::Scene1::pages(cutscenes::Scene1::substitute(line)).front();
    }
    static void setFlag(int i, int v) { map::MapPoint::setProgressFlag(i, v); }
    static int flag(int i) { return map::MapPoint::getFlag(i); }
    static int held(int item) { return item < static_cast<int>(Main::item_list.size()) ? Main::item_list[item] : 0; }
    // The text of the found-item box on the view container, if one is there.
    static std::string foundText() {
        auto* inner = Main::instance->getInner();
        for (int i = inner->numChildren() - 1; i >= 0; --i)
            if (auto* box = dynamic_cast<ui::DialogBox*>(inner->getChildAt(i)); box && box->getText().rfind("Found", 0) == 0)
                return box->getText();
        return "";
    }
};
