#include "cutscenes/Scene.h"

#include "kit/Event.h"
#include "shell/Main.h"

namespace cutscenes {

Scene::Scene() { addEventListener(kit::Event::ADDED_TO_STAGE, this, &Scene::init); }

void Scene::init(kit::Event&) {
    removeEventListener(kit::Event::ADDED_TO_STAGE, this, &Scene::init);
    addEventListener(kit::Event::ENTER_FRAME, this, &Scene::enter_frame);
}

void Scene::enter_frame(kit::Event&) {
    if (!parent()) {
        removeEventListener(kit::Event::ENTER_FRAME, this, &Scene::enter_frame);
        return;
    }
    ++ct;
    if (!Main::inputPressed() && ct < START_FRAMES) return;
    // The script may replace the view, which drops this scene: hold it until we are done.
    auto self = shared_from_this();
    started = true;
    removeEventListener(kit::Event::ENTER_FRAME, this, &Scene::enter_frame);
    startScene();
}

} // namespace cutscenes
