// Looking at a screen of the road, compiled once for every part that looks.
#include "Looks.h"

namespace playthrough {

void Looks::picture(const std::string& name) {
    if (!std::getenv("QUORVELD_ROAD_SHOTS")) return;
    auto folder = test_shots::shotFolder("road");
    stage.savePng((folder / (name + "-640.png")).string());
    stage.resize(FULL_W, FULL_H);
    stage.savePng((folder / (name + "-1920.png")).string());
    stage.resize(WINDOW_W, WINDOW_H);
}

::testing::AssertionResult Looks::look(const std::string& name, const layout_check::Options& options) {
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

bool Looks::isOnMap(const kit::DisplayObject& o) {
    for (const kit::DisplayObject* p = &o; p; p = p->parent())
        if (p == &Main::getMap()) return true;
    return false;
}

} // namespace playthrough
