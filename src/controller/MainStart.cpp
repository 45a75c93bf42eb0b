// The game controller's start-up: the two layers of the logical screen, the splash, the
// catalogues, the frame tick and the input it listens to. (Its state is in
// shell/MainState.cpp, the fitting into the window in shell/MainDisplay.cpp.)
#include "shell/Main.h"

#include <cmath>
#include <csignal>

#include "controller/LayerHooks.h"
#include "kit/CrashReporter.h"
#include "kit/Event.h"
#include "kit/Files.h"
#include "kit/Shape.h"
#include "kit/KeyboardEvent.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "kit/System.h"
#include "map/MapConfrontation.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "model/Book.h"
#include "model/CoreMath.h"
#include "model/CustomFollower.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "shell/MainMenu.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "transition/Fade.h"
#include "world/Events.h"
#include "world/Followers.h"
#include "world/Tile.h"

namespace {

// The lower layers' hooks get the game's answers as its classes are initialised, before
// anything is loaded: the rules' services, the map items' uses, and the rest.
[[maybe_unused]] const bool hooksJoined = (LayerHooks::join(), true);

constexpr int KEY_ESCAPE = 27;

// A pending placement of an object in an area is given up: the placing window closes
// and nothing is placed. Answers whether there was one.
bool cancelPlacement() {
    if (!world::Followers::onBump) return false;
    auto pending = std::move(world::Followers::onBump);
    world::Followers::onBump = nullptr;
    pending(nullptr, 0, 0, 0);
    return true;
}

} // namespace

std::shared_ptr<Main> Main::main(kit::Stage& stage) {
    kit::System::setWorkingFolder(kit::System::executableFolder());
    auto& reporter = kit::CrashReporter::install("Quorveld_", &Main::setData);
    // A crash in a signal handler cannot read files itself: the file is copied as it is then.
    reporter.attachFileOnCrash("currentsave.sav", std::string(SAVES_DIR) + "/autosave");
    return start(stage);
}

std::shared_ptr<Main> Main::start(kit::Stage& stage) {
    // A write past a limit on a file's size (a quota, a shell's ulimit -f) fails as one on
    // a full disk does, and is told so, instead of ending the game on the spot.
    std::signal(SIGXFSZ, SIG_IGN);
    startStage = &stage;
    // What writes cut off by a kill or a crash left behind goes before anything is read.
    for (const char* folder : {SAVES_DIR, DATA_DIR}) kit::Files::removeStaleTemporaries(folder);
    openSettings();
    auto controller = std::make_shared<Main>();
    startStageOwner = controller.get();
    stage.addChild(controller);
    return controller;
}

Main::Main() { addEventListener(kit::Event::ADDED_TO_STAGE, this, &Main::added); }

Main::~Main() {
    if (instance == this) instance = nullptr;
    if (startStageOwner == this) {
        startStage = nullptr;
        startStageOwner = nullptr;
    }
}

void Main::added(kit::Event&) {
    removeEventListener(kit::Event::ADDED_TO_STAGE, this, &Main::added);
    stage()->addEventListener(kit::Event::RESIZE, this, &Main::onResize);
    init();
}

void Main::init() {
    if (inited) return;
    inited = true;
    instance = this;
    doInit();
}

void Main::doInit() {
    readStartSettings();
    resize();
    addEventListener(kit::Event::ENTER_FRAME, this, &Main::enter_frame);
    MainMenu::drawBackground(inner->graphics(), {0, 0, 5});
    transition::Fade::start(nullptr);
}

void Main::resize(kit::Event*) {
    if (!inner) {
        inner = std::make_shared<kit::Sprite>();
        addChild(inner);
    }
    if (!top) {
        top = std::make_shared<kit::Sprite>();
        addChild(top);
    }
    kit::Stage* s = stage() ? stage() : startStage;
    if (!s) return;
    Layout l = layoutFor(s->stageWidth(), s->stageHeight());
    inner->scaleX = inner->scaleY = l.scale;
    inner->x = l.x;
    inner->y = l.y;
    // A shape for each bar, so that each is known to hide what lies beneath it and the
    // frames never paint again what moves there, out of sight.
    top->removeChildren();
    for (const auto& r : l.bars) {
        auto bar = top->addChild(std::make_shared<kit::Shape>());
        bar->graphics().beginFill(0x000000, 1);
        bar->graphics().drawRect(r.x, r.y, r.width, r.height);
        bar->graphics().endFill();
    }
    scale = l.scale;
    if (!inited) init();
}

void Main::setData(kit::CrashReporter& reporter) {
    try {
        if (saveExists("autosave")) reporter.files["currentsave.sav"] = loadFile("autosave").toString();
    } catch (const std::exception&) {
        // A report without the save is better than none.
    }
}

void Main::enter_frame(kit::Event&) { incCt(); }

void Main::incCt() {
    ++ct;
    settleSettings();
    if (open_menu && instance && instance->inner) {
        auto shown = std::move(open_menu);
        open_menu.reset();
        instance->inner->addChild(shown);
    }
    // A failed save whose box a change of view or another window took away comes back.
    showGameNotSavedIfDue();
    showTopControls();
    updateKeyDir();
    if (ct == SPLASH_FRAMES && instance && !instance->toMainMenuDone) {
        transition::Fade::start([controller = current()] {
            if (auto game = controller.lock()) game->toMainMenu();
        });
    }
}

void Main::toMainMenu() {
    if (toMainMenuDone) return;
    toMainMenuDone = true;
    inner->graphics().clear();
    listenToInput(*stage());
    if (!cataloguesLoaded) {
        auto load = &Main::loadCatalogue;
        load("data/skills", &skill::Skill::init);
        load("data/spells", &skill::Spell::init);
        load("data/followers", &FollowerType::init);
        load("data/equipment", &Equipment::init);
        load("data/items", &Item::init);
        load("data/books", &Book::init);
        load("data/tiles", &world::Tile::init);
        load("data/events", &world::Events::init);
        load("data/mappoints", &map::MapPoint::init);
        load("data/confrontations", &map::MapConfrontation::initFights);
        load("data/thumbnails", &map::MapLocation::initThumbs);
        setSheetStarts(static_cast<int>(FollowerType::list.size()), static_cast<int>(Equipment::list.size()),
                       static_cast<int>(Item::list.size()), static_cast<int>(Book::list.size()),
                       static_cast<int>(skill::Skill::list.size()), CustomFollower::length(),
                       std::max(world::Tile::AUTOTILE_ST, 0));
        cataloguesLoaded = true;
    }
    player.reset();
    setView(std::make_shared<MainMenu>(), false);
    reportSettingsDamage();
}

void Main::listenToInput(kit::Stage& s) {
    s.addEventListener(kit::MouseEvent::MOUSE_DOWN, this, &Main::mouse_down);
    s.addEventListener(kit::MouseEvent::MOUSE_UP, this, &Main::mouse_up);
    s.addEventListener(kit::KeyboardEvent::KEY_DOWN, this, &Main::key_down);
    s.addEventListener(kit::KeyboardEvent::KEY_UP, this, &Main::key_up);
}

void Main::key_down(kit::KeyboardEvent& e) { directionKeyDown(e.keyCode); }

void Main::key_up(kit::KeyboardEvent& e) {
    if (e.keyCode != KEY_ESCAPE) {
        directionKeyUp(e.keyCode);
        return;
    }
    if (escape()) e.stopPropagation();
}

void Main::mouse_down(kit::MouseEvent&) {
    mouse_pressed = true;
    mouse_tapped = true;
}

void Main::mouse_up(kit::MouseEvent&) { mouse_pressed = false; }

bool Main::escape() {
    playSFX("drop");
    if (!instance || !instance->inner || !instance->inner->parent()) return false;
    if (menus.empty()) {
        if (!cancelPlacement()) instance->openMenu();
    } else if (menus.back()) {
        closeLast();
    }
    return true;
}
