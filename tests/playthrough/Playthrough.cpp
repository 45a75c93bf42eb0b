// The ways between the playthrough's steps that every part shares (saving, loading,
// fighting out, walking about an area), compiled once for every part.
#include "Playthrough.h"

#include "ui/Notice.h"

namespace playthrough {

// Runs before each test, so the random draws of one test do not depend on which tests ran before
// it.
void Playthrough::SetUp() {
    kit::Random::seed(SEED);
    Main::setHelp(999);
    Main::setSpeed(BattleRenderer::MIN_FR);
}

// newGame comes first because the followers built below are handed Main::player as their deity.
void Playthrough::buildGame(int storyStep) {
    Main::newGame("Orla", 0, GOOD, FIRST_KIND);
    Main::player->gainExp(Main::player->experienceToNextLevel(Deity::MAX_LEVEL - 1));
    // A copy is sorted, so the catalogue itself keeps its order, which bestWeapon's counterpart
    // and other lookups by position may count on.
    std::vector<FollowerType::Ptr> kinds(FollowerType::list.begin(), FollowerType::list.begin() + FollowerType::TOTAL);
    // Hit points times the sum of skill and defence, measured at the level the team will have: 40
    // hit points with 10 and 5 give 600 and rank above 50 with 5 and 5, which give 500.
    auto might = [](const FollowerType::Ptr& k) {
        Follower f(Main::player, k, FollowerType::MAX_LEVEL);
        return f.max_hp() * (f.skl() + f.def());
    };
    // Stable, so kinds of equal might stay in catalogue order and the same team comes out on each
    // run.
    std::stable_sort(kinds.begin(), kinds.end(), [&](const auto& a, const auto& b) { return might(a) > might(b); });
    // Emptied first, so the team holds exactly Battle::MAX_SIZE followers whatever newGame put
    // there.
    Main::player_team.clear();
    for (int i = 0; i < Battle::MAX_SIZE; ++i)
        Main::player_team.push_back(std::make_shared<Follower>(Main::player, kinds[i], FollowerType::MAX_LEVEL,
                                                               bestWeapon(false), bestWeapon(true)));
    Main::gold = 5000;
    Main::item_list[ROPE] = 30;
    map::MapPoint::setProgress(storyStep);
}

// The search starts from entry 21 for ranged weapons and entry 0 for melee, so those two entries
// must exist; other empty entries are skipped. The id found is used as an index on the next
// comparison, so ids must match positions in the list. Of equally damaging weapons the earlier one
// stays.
int Playthrough::bestWeapon(bool ranged) {
    int best = ranged ? 21 : 0;
    for (const auto& e : Equipment::list)
        if (e && e->ranged == ranged && e->damage > Equipment::list[best]->damage) best = e->id;
    return best;
}

::testing::AssertionResult Playthrough::fightOut() {
    // Wraps a condition so that each time it is polled, a dialogue box on top is read first;
    // otherwise a box opened in mid-battle would hold up the wait. `done` is captured by value
    // because the wrapper outlives this call.
    auto readingBoxes = [this](auto done) {
        return [this, done] {
            if (dynamic_cast<ui::DialogBox*>(Main::peekLast())) play.readBoxes();
            return done();
        };
    };
    for (int fights = 0; fights < MAX_FIGHTS && Main::isBattle(); ++fights) {
        // Held by its own pointer, so the result can still be read and the battle compared with
        // the next one after the screen has moved on.
        auto battle = Driver::battle().battle;
        if (auto r = play.await("the end of the battle",
                                readingBoxes([&] { return battle->result != Battle::IN_PROGRESS; }), 20000);
            !r)
            return r;
        // The screen has handed over when it is gone or shows a different battle; in the second
        // case the loop goes round and fights that one too.
        if (auto r = play.await("the battle screen to hand over", readingBoxes([&] {
                                    return !Main::isBattle() || Driver::battle().battle != battle;
                                }), 2000);
            !r)
            return r;
    }
    // Holds at once when the loop ended with no battle on screen. If MAX_FIGHTS battles have
    // passed and another is still showing, this short wait turns that into a failure.
    return play.await("the battle screen to hand over", [] { return !Main::isBattle(); }, 1);
}

::testing::AssertionResult Playthrough::reach(std::pair<int, int> goal, const std::function<bool()>& done, bool heal) {
    // A walk can be cut short by a battle or a window, so it is taken up again from wherever the
    // party stands, at most twelve times.
    for (int tries = 0; tries < 12; ++tries) {
        if (auto r = play.walkTo(goal); !r) return r;
        if (Main::isBattle()) {
            if (auto r = fightOut(); !r) return r;
            if (auto r = play.settle("the area after a battle", [] { return Main::isArea(); }); !r) return r;
            if (heal && hurt())
                if (auto r = recover(); !r) return r;
        }
        // Asked before anything is settled, because done() may be looking for a window that is
        // open now, such as the Sand Man's choice. It is asked again below, once the area has
        // settled.
        if (done()) return ::testing::AssertionSuccess();
        if (Main::isArea() && !Driver::nothingOpen()) play.settle("the area", [] { return Main::isArea(); });
        if (done()) return ::testing::AssertionSuccess();
        if (!Main::isArea()) return ::testing::AssertionFailure() << "left the area; " << Driver::whereAmI();
    }
    return ::testing::AssertionFailure() << "never got to (" << goal.first << ", " << goal.second << ")";
}

::testing::AssertionResult Playthrough::reachPastAmbushes(std::pair<int, int> goal, const std::function<bool()>& done) {
    auto r = ::testing::AssertionSuccess();
    // An ambush that opens after the walk makes reach() fail with "left the area". The failure is
    // forgiven only if a battle shows within AMBUSH_FRAMES; then it is fought out and the walk
    // repeated. Otherwise reach()'s own result is returned.
    for (int ambushes = 0; ambushes < MAX_AMBUSHES; ++ambushes) {
        r = reach(goal, done);
        if (r || !play.await("an ambush's battle", [] { return Main::isBattle(); }, AMBUSH_FRAMES)) return r;
        play.scene.shell.pastMosaic();
        if (auto f = fightOut(); !f) return f;
        if (auto a = play.settle("the area after an ambush", [] { return Main::isArea(); }); !a) return a;
    }
    return r;
}

// With 40 hit points at most, 19 counts as hurt and 20 does not. An empty team is not hurt.
bool Playthrough::hurt() {
    return std::any_of(Main::player_team.begin(), Main::player_team.end(),
                       [](const auto& f) { return f->hp() < f->max_hp() / 2; });
}

::testing::AssertionResult Playthrough::recover() {
    // The rope is preferred whenever questPoint is set and one is held; the fountain is the
    // fallback. With no fountain to be found the result is still a success, and the walk goes on
    // with the team as it is.
    if (canRopeOut()) return ropeOutAndBack();
    auto fountain = AreaMap::nearest(Driver::area().layout().firstSpecial() + world::EventLayout::HEAL_FOUNTAIN);
    if (!fountain) return ::testing::AssertionSuccess();
    // Healing is switched off for this walk: a battle on the way would otherwise call recover()
    // again from inside itself.
    return reach(*fountain, [] { return Main::isArea() && Driver::nothingOpen() && !hurt(); }, false);
}

::testing::AssertionResult Playthrough::ropeOutAndBack() {
    if (auto r = play.pauseMenu("Leave Area"); !r) return r;
    // A missing window becomes a failed result here, so "Yes" is clicked only once the question is
    // up.
    if (auto r = play.awaitWindow<ui::ConfirmWindow>("the rope's offer") ? play.clickButton("Yes")
                                                                         : ::testing::AssertionFailure();
        !r)
        return r << " (no rope offered)";
    if (auto r = play.settle("the world map after the rope", [] { return Main::isMap(); }); !r) return r;
    // Needs questPoint to name the area just left; recover() comes here only when it is set.
    if (auto r = play.travelTo(questPoint); !r) return r;
    return play.settle("the quest again", [] { return Main::isArea(); });
}

// A row with a title is matched by the title alone, a row without one by the text it shows.
// Children that are not slots are passed over, the first match wins, and null means none.
ui::SaveSlot* Playthrough::row(ui::DragScrollWindow& list, const std::string& name) {
    for (int i = 0; i < list.content().numChildren(); ++i)
        if (auto* r = dynamic_cast<ui::SaveSlot*>(list.content().getChildAt(i)))
            if (r->_name ? *r->_name == name : Driver::findText(*r, name) != nullptr) return r;
    return nullptr;
}

// Returns a value, so it uses EXPECT and early returns, as ASSERT works only in void functions. An
// empty name tells the caller that no slot could be clicked.
std::string Playthrough::saveThroughMenu() {
    EXPECT_TRUE(play.pauseMenu("Save"));
    auto screen = play.awaitWindow<ui::SaveGame>("the save screen");
    if (!screen) return "";
    std::string name = screen->newSlotName();
    auto* fresh = row(*screen, "New Save Slot");
    EXPECT_NE(fresh, nullptr) << "the save screen offers a new slot";
    if (!fresh) return "";
    play.clickOn(*fresh, 150, 20);
    // The saved message stands aside as a notice: it waits for no click.
    ui::Notice* notice = nullptr;
    EXPECT_TRUE(play.await("the saved message", [&] {
        auto& inner = *Main::instance->inner;
        // Searched from the last child backwards, so the notice added latest is found first.
        for (int i = inner.numChildren() - 1; !notice && i >= 0; --i) notice = dynamic_cast<ui::Notice*>(inner.getChildAt(i));
        return notice != nullptr;
    }));
    EXPECT_TRUE(notice && notice->getText() == ui::SaveGame::SAVED) << Driver::whereAmI();
    EXPECT_TRUE(play.settle("the world map", [] { return Main::isMap(); }));
    return name;
}

// A failed ASSERT leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
// to stop as well.
void Playthrough::quitToTitle() {
    ASSERT_TRUE(play.pauseMenu("End Game"));
    ASSERT_TRUE(play.awaitWindow<ui::ConfirmWindow>("the question before quitting"));
    ASSERT_TRUE(play.clickButton("Yes"));
    ASSERT_TRUE(play.awaitView<MainMenu>("the title screen"));
}

void Playthrough::loadFromTitle(const std::string& name) {
    ASSERT_TRUE(play.await("the title screen", [] { return dynamic_cast<MainMenu*>(Main::instance->getView()); }));
    ASSERT_TRUE(play.titleChoice("Load Game"));
    auto screen = play.awaitWindow<ui::LoadGame>("the load screen");
    ASSERT_NE(screen, nullptr);
    auto* slot = row(*screen, name);
    ASSERT_NE(slot, nullptr) << "the load screen lists " << name;
    // Checked before the click, so a slot without a readable game fails here and not as a long
    // wait below.
    ASSERT_TRUE(slot->data) << name << " previews as a saved game";
    play.clickOn(*slot, 150, 40);
    // The load counts as done when some other view has taken the title screen's place.
    ASSERT_TRUE(play.await("the loaded game", [] { return !dynamic_cast<MainMenu*>(Main::instance->getView()); }));
    play.scene.shell.pastMosaic();
}

// build() changes only the model, so the map view is created after it and the mosaic passed before
// anything is saved.
void Playthrough::startFromSave(const std::function<void()>& build) {
    build();
    Main::instance->setView(std::make_shared<map::MapRenderer>(), true);
    play.scene.shell.pastMosaic();
    ASSERT_TRUE(play.settle("the world map", [] { return Main::isMap(); }));
    saveQuitAndLoad();
}

void Playthrough::saveQuitAndLoad() {
    std::string slot = saveThroughMenu();
    ASSERT_FALSE(slot.empty());
    ASSERT_NO_FATAL_FAILURE(quitToTitle());
    // The game in memory is dropped before loading, so what the test sees afterwards has come from
    // the slot.
    Main::resetGame();
    ASSERT_NO_FATAL_FAILURE(loadFromTitle(slot));
    ASSERT_TRUE(play.settle("the loaded world map", [] { return Main::isMap(); }));
}

} // namespace playthrough
