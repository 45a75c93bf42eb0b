#pragma once
// Looking at a screen of the road as a newcomer does: every text on it checked by the
// shared layout check (inside its frame and the screen, clear of the others), and, when
// the environment names QUORVELD_ROAD_SHOTS, the screen written as pictures at the
// window's size (640 x 448) and at full screen (1920 x 1080) into the suite's shot
// folder, for a person to read every text to its end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ShotFolder.h"
#include "fixtures/LayoutCheck.h"
#include "kit/HeadlessStage.h"
#include "map/MapRenderer.h"
#include "shell/Main.h"

namespace playthrough {

class Looks {
public:
    explicit Looks(kit::HeadlessStage& stage) : stage(stage) {}

    // The pictures alone, when asked for.
    void picture(const std::string& name) {
        if (!std::getenv("QUORVELD_ROAD_SHOTS")) return;
        auto folder = test_shots::shotFolder("road");
        stage.savePng((folder / (name + "-640.png")).string());
        stage.resize(FULL_W, FULL_H);
        stage.savePng((folder / (name + "-1920.png")).string());
        stage.resize(WINDOW_W, WINDOW_H);
    }

    // The layout check of the logical screen; the pictures, when asked for.
    ::testing::AssertionResult look(const std::string& name, const layout_check::Options& options = {}) {
        picture(name);
        // The world map scrolls its markers' names past the screen's edges and under the
        // objective line's band with it: a name the edge cuts, or the band covers, is left
        // out of the check.
        std::vector<kit::DisplayObject*> cut;
        if (Main::isMap()) {
            auto& inner = *Main::instance->inner;
            const kit::Rectangle screen{0, 0, Main::WIDTH, Main::HEIGHT};
            auto band = Main::getMap().objective;
            for (const auto& t : layout_check::texts(inner))
                if (isOnMap(*t.object) &&
                    (!layout_check::detail::inside(t.box, screen) ||
                     (band && band->parent() && layout_check::detail::overlap(t.box, band->getBounds(&inner)))))
                    cut.push_back(const_cast<kit::DisplayObject*>(t.object));
        }
        for (auto* o : cut) o->visible = false;
        auto result = layout_check::clean(*Main::instance->inner, options);
        for (auto* o : cut) o->visible = true;
        if (!result) result << "\n  on the screen \"" << name << "\"";
        return result;
    }

    static constexpr int WINDOW_W = 640, WINDOW_H = 448, FULL_W = 1920, FULL_H = 1080;

private:
    static bool isOnMap(const kit::DisplayObject& o) {
        for (const kit::DisplayObject* p = &o; p; p = p->parent())
            if (p == &Main::getMap()) return true;
        return false;
    }

    kit::HeadlessStage& stage;
};

} // namespace playthrough
