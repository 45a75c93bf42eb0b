// The game in its real window, led to one screen and left running there, so that
// bench/screens.sh can read what the process costs on that screen (its share of a core,
// its main thread's, its memory) the way a player's machine pays it. The window opens as
// the game's does, the splash and the title play, and the screen is reached through the
// game's own calls; "ready" is printed once it is on show, and the game then runs until
// it is ended (walking to and fro in an area, battles following one another; "still" is an
// area with the party standing, the player's hands off).
//
//   ./screens <screen> [full]      (run from the build folder, the game's run folder)
//   screens: title newgame scene map area still battle pause followers deity spells
//            inventory bestiary save load options
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "../tests/fixtures/ScreenSetup.h"
#include "battle/Battle.h"
#include "kit/Application.h"
#include "kit/Event.h"
#include "kit/Keyboard.h"
#include "kit/SettingsStore.h"
#include "kit/System.h"
#include "shell/GameInfo.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "transition/Mosaic.h"
#include "ui/DialogBox.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"

namespace {

constexpr int SETTLE = 12;                              // frames for a window to slide in
constexpr int CHANGE = transition::Mosaic::FRAMES + 1;  // for a change of view to end

MainMenu* title() { return Main::instance ? dynamic_cast<MainMenu*>(Main::instance->getView()) : nullptr; }

// A lead to a screen: steps run one after another, each called once a frame until it
// answers true.
class Lead {
public:
    using Step = std::function<bool()>;
    Lead& then(Step s) {
        steps_.push_back(std::move(s));
        return *this;
    }
    Lead& act(std::function<void()> f) {
        return then([f = std::move(f)] {
            f();
            return true;
        });
    }
    Lead& wait(int frames) {
        return then([left = frames]() mutable { return --left <= 0; });
    }
    // Calls `during` every frame once the lead is done.
    Lead& after(std::function<void()> f) {
        during_ = std::move(f);
        return *this;
    }
    void frame() {
        if (at_ < steps_.size()) {
            if (++spent_ > kGiveUp) {
                std::cerr << "the screen never came\n";
                std::exit(2);
            }
            if (steps_[at_]()) ++at_;
            if (at_ == steps_.size()) std::cout << "ready" << std::endl;
            return;
        }
        if (during_) during_();
    }

private:
    static constexpr int kGiveUp = 3000;
    std::vector<Step> steps_;
    std::function<void()> during_;
    size_t at_ = 0;
    int spent_ = 0;
};

void toTitle(Lead& lead, bool full) {
    lead.then([] { return title() != nullptr; }).wait(CHANGE);
    if (full) lead.act([] { Main::setFullscreen(true); }).wait(2);
}

void toMap(Lead& lead, bool full) {
    toTitle(lead, full);
    lead.act([] {
            Main::SHOW_HELP = 999;
            Main::instance->initPlayer("Bench", 0, 2, 12);
        })
        .then(Main::isMap)
        .wait(30);
}

void writeSlots() { screen_setup::writeSlots("bench-slot-"); }

// Walks the party to and fro along its row on a held key.
struct Walker {
    kit::Stage* stage;
    int key = kit::Keyboard::RIGHT;
    bool held = false;
    void frame() {
        if (!Main::isArea()) return;
        auto* party = Main::getArea().party();
        if (!party) return;
        int x = party->tileX(), w = Main::getArea().area->getTileWidth();
        int turn = x >= w - 3 ? kit::Keyboard::LEFT : x <= 3 ? kit::Keyboard::RIGHT : key;
        if (held && turn == key) return;
        if (held) stage->keyUp(key);
        key = turn;
        stage->keyDown(key);
        held = true;
    }
};

bool leadTo(const std::string& screen, bool full, Lead& lead, kit::Stage& stage) {
    const std::vector<std::pair<std::string, int>> pauseEntries = {
        {"followers", 0}, {"deity", 1}, {"spells", 2}, {"inventory", 3}, {"bestiary", 6}, {"save", 7}, {"options", 9}};
    if (screen == "title") {
        toTitle(lead, full);
    } else if (screen == "newgame") {
        toTitle(lead, full);
        lead.act([] { title()->onSelect(0); }).wait(SETTLE);
    } else if (screen == "scene") {
        toTitle(lead, full);
        lead.act([] {
                MainMenu::player_name = "Bench";
                title()->showOpening(2);
            })
            .then([] { return !Main::menus.empty() && dynamic_cast<ui::DialogBox*>(Main::menus.back().get()); })
            .wait(CHANGE);
    } else if (screen == "map") {
        toMap(lead, full);
    } else if (screen == "pause") {
        toMap(lead, full);
        lead.act([] { Main::instance->openMenu(); }).wait(SETTLE);
    } else if (screen == "area" || screen == "still") {
        toMap(lead, full);
        lead.act(screen_setup::enterFirstPlace)
            .then(Main::isArea)
            .wait(CHANGE);
        if (screen == "still") return true;
        auto walker = std::make_shared<Walker>(Walker{&stage});
        lead.after([walker] { walker->frame(); });
    } else if (screen == "battle") {
        toMap(lead, full);
        auto battle = std::make_shared<std::shared_ptr<Battle>>();
        lead.act([battle] {
                Main::player->level = screen_setup::BATTLE_LEVEL;  // followers above their deity's level refuse to fight
                *battle = screen_setup::startBattle();
            })
            .wait(CHANGE + 2 * SETTLE);
        // Battles follow one another, so that every frame measured is mid-fight.
        lead.after([battle] {
            if ((*battle)->result != Battle::IN_PROGRESS) *battle = screen_setup::startBattle();
        });
    } else if (screen == "load") {
        toMap(lead, full);
        lead.act([] {
                writeSlots();
                Main::instance->returnToTitle();
            })
            .then([] { return title() != nullptr; })
            .wait(CHANGE)
            .act([] { title()->onSelect(1); })
            .wait(SETTLE);
    } else {
        auto entry = std::find_if(pauseEntries.begin(), pauseEntries.end(), [&](auto& e) { return e.first == screen; });
        if (entry == pauseEntries.end()) return false;
        int index = entry->second;
        toMap(lead, full);
        lead.act([index] {
                screen_setup::fillParty();
                if (index == 7) writeSlots();
                Main::instance->selectMenu(index);
            })
            .wait(SETTLE);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: screens <screen> [full]\n";
        return 2;
    }
    std::string screen = argv[1];
    bool full = argc > 2 && std::strcmp(argv[2], "full") == 0;
    kit::System::setPackage({GameInfo::COMPANY, GameInfo::FILE_NAME, GameInfo::PACKAGE_ID, GameInfo::VERSION});
    kit::WindowOptions options;
    options.width = 640;
    options.height = 448;
    options.frameRate = 24.0;
    options.title = GameInfo::TITLE;
    options.resizable = true;
    options.vsync = true;
    // Settings of their own for each mode, so that a full-screen run leaves nothing behind.
    kit::SettingsStore::setFolder(kit::System::executableFolder() + (full ? "/bench-settings-full" : "/bench-settings"));
    auto app = std::make_unique<kit::Application>(options);
    auto controller = Main::main(app->stage());
    Lead lead;
    if (!leadTo(screen, full, lead, app->stage())) {
        std::cerr << "no screen called " << screen << "\n";
        return 2;
    }
    app->stage().addEventListener(kit::Event::ENTER_FRAME, [&](kit::Event&) { lead.frame(); });
    int status = app->run();
    controller.reset();
    return status;
}
