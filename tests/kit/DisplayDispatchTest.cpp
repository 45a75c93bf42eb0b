// How events travel the display list: frame order, bubbling, stage membership
// and changes made by listeners while an event is on its way.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "DisplayTestNode.h"
#include "HeapWatch.h"
#include "kit/HeadlessStage.h"
#include "kit/Sprite.h"

using kit_test::Log;
using kit_test::Node;
using kit_test::joined;

namespace {

// stage ─ a ─ a1 (0,0 10×10)
//       │   └ a2 (5,5 10×10, on top of a1)
//       └ b (100,0 10×10)
struct World {
    kit::HeadlessStage hs{200, 100};
    Log log;
    std::map<std::string, std::shared_ptr<Node>> n;

    World() {
        // An empty area means a is not hit itself: the mouse events it logs have bubbled up from
        // a1 or a2.
        n["a"] = make("a", {});
        n["a1"] = make("a1", {0, 0, 10, 10});
        n["a2"] = make("a2", {5, 5, 10, 10});
        n["b"] = make("b", {100, 0, 10, 10});
        hs.stage().addChild(n["a"]);
        n["a"]->addChild(n["a1"]);
        n["a"]->addChild(n["a2"]);
        hs.stage().addChild(n["b"]);
        hs.stage().addEventListener(kit::Event::ENTER_FRAME, [this](kit::Event&) { log.push_back("frame:stage"); });
        hs.stage().addEventListener(kit::MouseEvent::MOUSE_DOWN,
                                    [this](kit::Event&) { log.push_back("mouseDown:stage"); });
        // Building the tree has already logged the added events, so the log is emptied to hold
        // only what a scenario causes.
        log.clear();
    }
    // The node's own logging listeners are registered here, before those a scenario adds. That is
    // why an entry such as frame:a1 stands before whatever an extra listener on a1 does, as in
    // "frame:a1 removed:b". The node keeps a bare pointer to the log.
    std::shared_ptr<Node> make(std::string name, kit::Rectangle r) {
        auto node = std::make_shared<Node>(name, &log, r);
        node->listenAll();
        return node;
    }
};

// One row of the table: act works on a freshly built World, and expected is the resulting log
// joined with single spaces.
struct Scenario {
    const char* name;
    std::function<void(World&)> act;
    const char* expected;
    // GoogleTest finds this by its name and prints the scenario's name instead of its raw bytes
    // when a test fails.
    friend void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }
};

const Scenario scenarios[] = {
    {"frame: children before their container, siblings in order, stage last",
     [](World& w) { w.hs.step(); }, "frame:a1 frame:a2 frame:a frame:b frame:stage"},
    {"frame: an object removed by an earlier receiver is skipped",
     [](World& w) {
         // a1 is the first receiver of the frame, so b is still waiting for its turn when it
         // leaves the stage. Its removal is logged at once and no frame:b follows.
         w.n["a1"]->addEventListener(kit::Event::ENTER_FRAME, [&w](kit::Event&) { w.hs.stage().removeChild(w.n["b"].get()); });
         w.hs.step();
     },
     "frame:a1 removed:b frame:a2 frame:a frame:stage"},
    {"frame: a newcomer waits for the next frame",
     [](World& w) {
         w.n["a1"]->addEventListener(kit::Event::ENTER_FRAME, [&w](kit::Event&) {
             // Two frames are run, and without this check the second would make another c and add
             // it too. In the first frame c logs only its joining; in the second it comes after b,
             // its elder sibling, and before the stage.
             if (!w.n.count("c")) w.hs.stage().addChild(w.n["c"] = w.make("c", {}));
         });
         w.hs.step(2);
     },
     "frame:a1 added:c frame:a2 frame:a frame:b frame:stage "
     "frame:a1 frame:a2 frame:a frame:b frame:c frame:stage"},
    {"frame: an object off the stage gets no frames",
     [](World& w) {
         // The removal is part of the expected log here, unlike in the scenarios that clear the
         // log after it.
         auto keep = w.hs.stage().removeChild(w.n["a"].get());
         w.hs.step();
     },
     "removed:a removed:a1 removed:a2 frame:b frame:stage"},
    {"frame: a listener removed by an earlier one is not called",
     [](World& w) {
         w.n["a1"]->addEventListener(kit::Event::ENTER_FRAME, [&w](kit::Event&) {
             // The listener is found by the same object and member function that listenAll
             // registered. a1 runs before a2, so frame:a2 must be missing in this very frame.
             w.n["a2"]->removeEventListener(kit::Event::ENTER_FRAME, w.n["a2"].get(), &Node::onFrame);
         });
         w.hs.step();
     },
     "frame:a1 frame:a frame:b frame:stage"},
    {"frame: a listener added during the frame waits for the next",
     [](World& w) {
         w.n["a1"]->addEventListener(kit::Event::ENTER_FRAME, [&w](kit::Event&) {
             // a2 has not had its turn yet when it gains this listener. If the listener were
             // called in the same frame, "late" would follow frame:a2 in the log.
             w.n["a2"]->addEventListener(kit::Event::ENTER_FRAME, [&w](kit::Event&) { w.log.push_back("late"); });
         });
         w.hs.step();
     },
     "frame:a1 frame:a2 frame:a frame:b frame:stage"},
    {"frame: a frame run by a receiver ends before the outer frame goes on",
     [](World& w) {
         bool nested = false;
         w.n["a1"]->addEventListener(kit::Event::ENTER_FRAME, [&w, nested](kit::Event&) mutable {
             // The lambda holds its own copy of the flag, hence mutable. The first call finds
             // false, sets it to true and runs a whole inner frame; a1's call within that frame
             // finds true and goes no deeper. So the log shows a1 twice, then the rest of the
             // inner frame, then the rest of the outer one.
             if (!std::exchange(nested, true)) w.hs.stage().enterFrame();
         });
         w.hs.stage().enterFrame();
     },
     "frame:a1 frame:a1 frame:a2 frame:a frame:b frame:stage frame:a2 frame:a frame:b frame:stage"},
    {"mouse: goes to the topmost object under the pointer and bubbles to the stage",
     [](World& w) { w.hs.mouseDown(7, 7); }, "mouseDown:a2 mouseDown:a mouseDown:stage"},
    {"mouse: beside every drawing it goes to the stage",
     [](World& w) { w.hs.mouseDown(50, 50); }, "mouseDown:stage"},
    {"mouse: stopPropagation keeps it from the ancestors",
     [](World& w) {
         // The point (2, 2) lies in a1 alone, since a2 starts at 5. a's own logging listener was
         // registered first, so mouseDown:a is still logged and only the stage misses the event.
         w.n["a"]->addEventListener(kit::MouseEvent::MOUSE_DOWN, [](kit::Event& e) { e.stopPropagation(); });
         w.hs.mouseDown(2, 2);
     },
     "mouseDown:a1 mouseDown:a"},
    {"mouse: the way up is fixed before listeners change the tree",
     [](World& w) {
         // a1 is out of the tree before the event reaches a, yet a and the stage still receive it.
         // The map keeps a1 alive after the removal.
         w.n["a1"]->addEventListener(kit::MouseEvent::MOUSE_DOWN, [&w](kit::Event&) { w.n["a"]->removeChild(w.n["a1"].get()); });
         w.hs.mouseDown(2, 2);
     },
     "mouseDown:a1 removed:a1 mouseDown:a mouseDown:stage"},
    {"stage: moving a child to another parent sends removed then added",
     [](World& w) { w.n["b"]->addChild(w.n["a1"]); }, "removed:a1 added:a1"},
    {"stage: moving a child to the top of its own parent sends nothing",
     [](World& w) { w.n["a"]->addChild(w.n["a1"]); }, ""},
    {"stage: an ancestor leaving tells every object beneath it, on the stage still",
     [](World& w) { w.hs.stage().removeChild(w.n["a"].get()); }, "removed:a removed:a1 removed:a2"},
    {"stage: a subtree joining tells every object in it, with the stage set",
     [](World& w) {
         auto keep = w.hs.stage().removeChild(w.n["a"].get());
         // Drops the three removed entries, so only the joining under b is compared.
         w.log.clear();
         w.n["b"]->addChild(keep);
     },
     "added:a added:a1 added:a2"},
    {"stage: objects joining off the stage are told nothing until the stage is reached",
     [](World& w) {
         auto x = w.make("x", {});
         auto x1 = w.make("x1", {});
         x->addChild(x1);
         // The bar marks the moment before x reaches the stage. Nothing may stand in front of it,
         // although x1 has already been added to x.
         w.log.push_back("|");
         w.n["b"]->addChild(x);
     },
     "| added:x added:x1"},
};


class DispatchScenario : public testing::TestWithParam<Scenario> {};

TEST_P(DispatchScenario, LogsTheExpectedOrder) {
    // Each scenario gets its own World, so changes to the tree or the listeners do not carry over
    // to the next one.
    World w;
    GetParam().act(w);
    EXPECT_EQ(joined(w.log), GetParam().expected);
}

// Test names may hold only letters, digits and underscores, which the scenario names do not keep
// to, so the index names the case.
INSTANTIATE_TEST_SUITE_P(Display, DispatchScenario, testing::ValuesIn(scenarios),
                         [](const testing::TestParamInfo<Scenario>& i) { return "case" + std::to_string(i.index); });

// The frame's walk keeps its room between frames: over a tree as it was, a frame
// allocates nothing (seen where every allocation is counted, under the sanitizers).
TEST(DisplayDispatch, AFrameOverAnUnchangedTreeAllocatesNothing) {
    kit::HeadlessStage hs(200, 100);
    int calls = 0;
    for (int i = 0; i < 6; ++i) {
        auto group = std::make_shared<kit::Sprite>();
        for (int j = 0; j < 10; ++j) {
            auto leaf = group->addChild(std::make_shared<kit::Sprite>());
            // Odd leaves listen: 5 in each group, plus the group itself, make 6, and the 6 groups
            // make 36 calls a frame.
            if (j % 2) leaf->addEventListener(kit::Event::ENTER_FRAME, [&calls](kit::Event&) { ++calls; });
        }
        group->addEventListener(kit::Event::ENTER_FRAME, [&calls](kit::Event&) { ++calls; });
        hs.stage().addChild(group);
    }
    // This first frame may allocate the room for the walk, so it runs before the measuring starts.
    // It still counts among the 4 frames in the total of calls.
    hs.stage().enterFrame();
    test_heap::HeapWatch heap;
    const size_t before = heap.peakBytes();
    for (int i = 0; i < 3; ++i) hs.stage().enterFrame();
    EXPECT_EQ(heap.peakBytes(), before);
    EXPECT_EQ(calls, 4 * 36);
}

// The room kept between frames holds no receiver: one let go after a frame is freed at once.
TEST(DisplayDispatch, AReceiverLetGoAfterAFrameIsFreedAtOnce) {
    kit::HeadlessStage hs(200, 100);
    auto leaf = hs.stage().addChild(std::make_shared<kit::Sprite>());
    leaf->addEventListener(kit::Event::ENTER_FRAME, [](kit::Event&) {});
    hs.stage().enterFrame();
    std::weak_ptr<kit::Sprite> watch = leaf;
    hs.stage().removeChild(leaf.get());
    // The stage has given up its share and this drops the last one held here. If the walk still
    // kept an owning pointer to the leaf, the weak pointer would not have expired.
    leaf.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(DisplayDispatch, ListenerSeesLocalCoordinatesOfEachObjectOnTheWay) {
    kit::HeadlessStage hs(200, 100);
    Log log;
    auto outer = std::make_shared<Node>("outer", &log);
    auto inner = std::make_shared<Node>("inner", &log, kit::Rectangle{0, 0, 10, 10});
    // outer has no area of its own, so it sees the event only as it bubbles up from inner, which
    // is why inner's point is recorded first.
    outer->x = 50;
    outer->scaleX = outer->scaleY = 2;
    inner->x = 5;
    outer->addChild(inner);
    hs.stage().addChild(outer);
    std::vector<kit::Point> seen;
    auto record = [&](kit::MouseEvent& e) { seen.push_back({e.localX, e.localY}); };
    inner->addEventListener<kit::MouseEvent>(kit::MouseEvent::MOUSE_UP, record);
    outer->addEventListener<kit::MouseEvent>(kit::MouseEvent::MOUSE_UP, record);
    hs.mouseUp(64, 8);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_DOUBLE_EQ(seen[0].x, 2); // (64 - 50) / 2 - 5
    EXPECT_DOUBLE_EQ(seen[0].y, 4);
    // outer's own point leaves out inner's offset: (64 - 50) / 2 = 7, and 8 / 2 = 4 for y.
    EXPECT_DOUBLE_EQ(seen[1].x, 7);
    EXPECT_DOUBLE_EQ(seen[1].y, 4);
}

TEST(DisplayDispatch, KeysAndResizeGoToTheStage) {
    kit::HeadlessStage hs(640, 448);
    std::vector<std::string> log;
    hs.stage().addEventListener<kit::KeyboardEvent>(kit::KeyboardEvent::KEY_DOWN, [&](kit::KeyboardEvent& e) {
        log.push_back("down " + std::to_string(e.keyCode) + " " + std::to_string(e.charCode) + (e.repeat ? " r" : ""));
    });
    hs.stage().addEventListener<kit::KeyboardEvent>(kit::KeyboardEvent::KEY_UP, [&](kit::KeyboardEvent& e) {
        log.push_back("up " + std::to_string(e.keyCode));
    });
    hs.stage().addEventListener(kit::Event::RESIZE, [&](kit::Event&) {
        // The size is read from the stage inside the listener, so the stage must already have its
        // new size when the event is sent.
        log.push_back("resize " + std::to_string(hs.stage().stageWidth()) + "x" + std::to_string(hs.stage().stageHeight()));
    });
    hs.keyDown(65, 'a');
    hs.keyDown(65, 'a', true);
    hs.keyUp(65);
    hs.resize(800, 600);
    hs.resize(800, 600); // unchanged: no event
    // Going full screen is a resize to 1920x1080, and leaving it must bring back the 800x600 from
    // before, each with one event.
    hs.stage().setFullScreen(true);
    hs.stage().setFullScreen(false);
    EXPECT_EQ(joined(log), "down 65 97 down 65 97 r up 65 resize 800x600 resize 1920x1080 resize 800x600");
    EXPECT_FALSE(hs.stage().fullScreen());
}

} // namespace
