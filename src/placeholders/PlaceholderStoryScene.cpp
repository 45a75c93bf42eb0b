/*
 * Shows the scene's name on black; its script then starts the mosaic and puts the world map's view
 * in place.
 */
#include "placeholders/PlaceholderStoryScene.h"

#include "Main.h"
#include "map/MapRenderer.h"
#include "ui/Text.h"

namespace {
constexpr int TITLE_Y = 100;
}

PlaceholderStoryScene::PlaceholderStoryScene(std::string sceneName, int scenePart)
    : name(std::move(sceneName)), part(scenePart) {
    graphics().beginFill(0x000000, 1);
    graphics().drawRect(0, 0, Main::WIDTH, Main::HEIGHT);
    graphics().endFill();
    auto title = std::make_shared<ui::Text>(0xFFFFFF, 10, Main::WIDTH, 1, name + " (coming soon)");
    title->y = TITLE_Y;
    addChild(title);
}

void PlaceholderStoryScene::startScene() {
    // Without a Main instance there is no view to replace, so the script does nothing.
    if (!Main::instance) return;
    Main::startMosaic();
    Main::instance->setView(std::make_shared<map::MapRenderer>(), true);
}
