/*
 * Holds the arrangement of followers purely as the children of three sprites, so the display
 * itself is the record that dragging changes. The constructor sizes the list, builds the side
 * panel, wraps each follower in a DragFollower and then lets the portraits place themselves. While
 * the window is open, enter_frame keeps the slot numbers in step with the active column. On
 * closing, followersOf turns each sprite's children back into a list and onClose hands the three
 * lists to Main or to the caller's updateActive.
 */
#include "ui/followers/FollowerManager.h"

#include <algorithm>
#include <cmath>

#include "help/BounceHelp.h"
#include "kit/Event.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "ui/followers/DragFollower.h"

namespace ui {

namespace {
constexpr int HEADER = 14;  // the content's extra height below the rows
constexpr int COLUMN_BOX_Y = 4, COLUMN_BOX_W = 38, COLUMN_BOX_H = 216, ACTIVE_BOX_X = 4, RESERVE_BOX_X = 62;
// The rotated headers start a little below the panel's top border: a first letter whose
// stroke fills its cell's edge ("R") would otherwise seem to hang from the border.
constexpr int ACTIVE_HEADER_X = 56, RESERVE_HEADER_X = 114, HEADER_Y = 6;
constexpr int DIGIT_X = 13, DIGIT_Y = 14, DIGIT_SIZE = 20;
constexpr double DIGIT_ALPHA = 0.5;
constexpr int STRIP_X = -4, STRIP_Y = -18, STRIP_W = 198, STRIP_H = 18, TITLE_X = 4, MANAGER_TITLE_Y = -14;
constexpr int TITLE_SIZE = 10;
constexpr int OTHER_X = 4, OTHER_Y = 4, OTHER_W = 166;
constexpr int TOP_MIN = 20;
// The tutorial's last step, and the hint it ends with.
constexpr int MANAGER_LAST_STEP = 15, FINISHED = 999, LAST_TEXT = 16, HINT_COLUMNS = 30;

// Rounds up to whole rows and gives at least one: 6 followers give (6 + 4) / 5 = 2 rows, and 0 or
// a negative count gives 1.
int rowsFor(int n) { return n >= 1 ? (n + FollowerManager::PER_ROW - 1) / FollowerManager::PER_ROW : 1; }

int managerHeight(size_t team, size_t reserves, size_t others, bool defaultCommit) {
    // Counts all three groups, since every follower that can be dragged into the list needs a cell
    // there. With the default commit one has to stay active: 3 + 2 + 6 followers leave 10 for the
    // list, so 2 rows and a height of 35 * 2 + 14 = 84.
    int n = static_cast<int>(team + reserves + others) - (defaultCommit ? 1 : 0);
    return FollowerManager::ROW * rowsFor(n) + HEADER;
}

std::shared_ptr<Text> managerLabel(const std::string& text, int size, double x, double y) {
    auto t = std::make_shared<Text>(0xFFFFFF, size, 0, 0, text);
    t->x = x;
    t->y = y;
    t->mouseEnabled = false;
    return t;
}
}  // namespace

FollowerManager::FollowerManager(const Followers& team, const Followers& reserves, const Followers& others,
                                 FollowerManagerOptions o)
    : ScrollList(WIDTH, managerHeight(team.size(), reserves.size(), others.size(), !o.updateActive),
                 {.closeButton = true}),
      options(std::move(o)),
      active(std::make_shared<kit::Sprite>()),
      reserve(std::make_shared<kit::Sprite>()),
      list(std::make_shared<kit::Sprite>()),
      frame(std::make_shared<kit::Sprite>()) {
    // Comes before the portrait sprites are added to the frame, so the headers and slot numbers
    // lie beneath the portraits.
    buildPanel();
    // The list's title on its strip, beneath everything else of the window. It ends before
    // the close button: one too long for the room ("Choose 4 Followers") is drawn smaller.
    auto title = std::make_shared<kit::Sprite>();
    Frame::drawBG(title->graphics(), STRIP_X, STRIP_Y, STRIP_W, STRIP_H);
    const double room = (closeButton ? closeButton->x : WIDTH) - TITLE_X;
    // Keeps the division below defined for an empty title.
    const int length = std::max(1, static_cast<int>(options.otherTitle.size()));
    // Takes a letter to be as wide as the text size. A room of 150 and 18 letters give 150 / 18,
    // cut to size 8; the label is then lowered by (10 - 8) / 2 = 1 to stay centred on the strip.
    const int size = std::min(TITLE_SIZE, static_cast<int>(room / length));
    title->addChild(managerLabel(options.otherTitle, size, TITLE_X, MANAGER_TITLE_Y + (TITLE_SIZE - size) / 2.0));
    addChildAt(title, 0);
    fill(*active, team);
    fill(*reserve, reserves);
    frame->addChild(active);
    frame->addChild(reserve);
    frame->x = -PANEL_W;
    // Centres the panel on the window's height, but starts it at least 20 above the window's top.
    // A height of 84 gives (224 - 84) / 2 = 70 above; from a height of 184 on, the 20 applies.
    frame->y = -std::max<double>(TOP_MIN, (PANEL_H - _height) * 0.5);
    addChild(frame);
    // Cancels the frame's negative x, so the panel's left edge falls on x 0 of the window's
    // parent.
    x = PANEL_W;
    placeHint();  // beside the list where it stands, right of the panel
    Frame::drawFrame(inner->graphics(), OTHER_X, OTHER_Y, OTHER_W, _height - 2 * OTHER_Y, true);
    fill(*list, others);
    inner->addChild(list);
    // The portraits were created at (0, 0) and get their places only now, when all three sprites
    // are filled and attached. The cast relies on fill adding nothing but DragFollower objects.
    for (auto* c : {active.get(), reserve.get(), list.get()})
        for (int i = 0; i < c->numChildren(); ++i) static_cast<DragFollower*>(c->getChildAt(i))->updatePos();
    showFreeSlotNumbers();
}

void FollowerManager::enter_frame(kit::Event& e) {
    ScrollList::enter_frame(e);
    showFreeSlotNumbers();
}

void FollowerManager::showFreeSlotNumbers() {
    // Active followers take the slots from the top, so the child count is the index of the first
    // free slot: with 2 active, the numbers 1 and 2 are hidden and 3 to 6 shown.
    for (size_t k = 0; k < digits.size(); ++k) digits[k]->visible = static_cast<int>(k) >= active->numChildren();
}

void FollowerManager::buildPanel() {
    auto& g = frame->graphics();
    Frame::drawFrame(g, 0, 0, PANEL_W, PANEL_H);
    auto activeHeader = managerLabel(options.activeTitle, 10, ACTIVE_HEADER_X, HEADER_Y);
    activeHeader->rotation = 90;
    frame->addChild(activeHeader);
    for (int k = 0; k < COLUMN_SLOTS; ++k) {
        auto digit = managerLabel(std::to_string(k + 1), DIGIT_SIZE, DIGIT_X, DIGIT_Y + ROW * k);
        digit->alpha = DIGIT_ALPHA;
        frame->addChild(digit);
        digits.push_back(digit);
    }
    Frame::drawFrame(g, ACTIVE_BOX_X, COLUMN_BOX_Y, COLUMN_BOX_W, COLUMN_BOX_H, true);
    auto reserveHeader = managerLabel(RESERVE_TITLE, 10, RESERVE_HEADER_X, HEADER_Y);
    reserveHeader->rotation = 90;
    frame->addChild(reserveHeader);
    Frame::drawFrame(g, RESERVE_BOX_X, COLUMN_BOX_Y, COLUMN_BOX_W, COLUMN_BOX_H, true);
}

void FollowerManager::fill(kit::Sprite& c, const Followers& fs) {
    for (const auto& f : fs) c.addChild(std::make_shared<DragFollower>(f, 0, 0));
}

void FollowerManager::init(kit::Event& e) {
    ScrollList::init(e);
    // The hint belongs to one tutorial step only. Setting the help to FINISHED before the box is
    // queued keeps a later opening of this window from showing it again.
    if (Main::SHOW_HELP != MANAGER_LAST_STEP) return;
    Main::setHelp(FINISHED);
    std::string page;
    // breakLines fills page with the wrapped text and returns the line count, which sizes the box
    // below.
    int lines = DialogBox::breakLines(page, help::BounceHelp::help_text.at(LAST_TEXT), HINT_COLUMNS);
    // The box stands over the busy columns of portraits: its background is the windows'
    // solid one, not the see-through one of a story box, so that it reads well.
    Main::openMenuLater(std::make_shared<DialogBox>(
        page, nullptr, DialogBoxOptions{.columns = HINT_COLUMNS, .lines = lines, .frame = FrameStyle::Textured}));
}

bool FollowerManager::containsPt(kit::Point p) const {
    // The panel sits at negative x, outside the list's own area, so it is tested first in the
    // frame's coordinates: with the frame at x -118, a point at x -100 is 18 into the panel.
    double px = p.x - frame->x, py = p.y - frame->y;
    if (px >= 0 && px <= PANEL_W && py >= 0 && py <= PANEL_H) return true;
    return ScrollList::containsPt(p);
}

double FollowerManager::isOnTop(const kit::DisplayObject& portrait) const {
    // Going through global coordinates makes this work whichever container holds the portrait. The
    // corner is the portrait's top left, so the ranges start one cell before the panel: at y -20
    // the lowest 12 of its 32 pixels still overlap.
    kit::Point corner = frame->globalToLocal(portrait.localToGlobal({0, 0}));
    if (corner.x >= -CELL && corner.x <= PANEL_W && corner.y >= -CELL && corner.y <= PANEL_H) return corner.x;
    return -1;
}

kit::Sprite& FollowerManager::container(Group g) const {
    switch (g) {
    case Group::Active: return *active;
    case Group::Reserve: return *reserve;
    case Group::Other: break;
    }
    return *list;
}

FollowerManager::Group FollowerManager::groupOf(const kit::DisplayObjectContainer* c) const {
    if (c == active.get()) return Group::Active;
    if (c == reserve.get()) return Group::Reserve;
    return Group::Other;
}

FollowerManager::Followers FollowerManager::followersOf(Group g) const {
    Followers out;
    auto& c = container(g);
    // The result follows child order, so the order of the portraits in a sprite is the order that
    // gets committed.
    for (int i = 0; i < c.numChildren(); ++i) out.push_back(static_cast<DragFollower*>(c.getChildAt(i))->follower);
    return out;
}

bool FollowerManager::onClose() {
    Main::player_reserves = followersOf(Group::Reserve);
    Main::player_list = followersOf(Group::Other);
    auto team = followersOf(Group::Active);
    // A caller's updateActive replaces Main::setActiveSwap entirely. Its answer decides only
    // whether onComplete runs; onClose returns true either way.
    bool ok = options.updateActive ? options.updateActive(std::move(team)) : Main::setActiveSwap(std::move(team));
    if (ok && options.onComplete) options.onComplete();
    return true;
}

}  // namespace ui
