// The saves tests' game on the world map, its slot files, and the save and load screens
// opened and read as a player would.
#include "SavesFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "map/MapRenderer.h"
#include "shell/MainMenu.h"
#include "tessary/LoadGame.h"
#include "tessary/SaveGame.h"
#include "tessary/SaveSlot.h"
#include "tessary/SlotFolderList.h"
#include "ui/ChoiceDialog.h"
#include "ui/DialogBox.h"
#include "ui/Notice.h"
#include "ui/Text.h"
#include "ui/Window.h"

namespace saves_test {

void SavesTest::SetUp() {
    shell.toTitle();
    Main::newGame("Orla", 1, 1, 12);
    Main::instance->setView(std::make_shared<map::MapRenderer>(), true);
    shell.headless->step();
}

// Leaves Main::gold at the mark, and the save sets Main::header_pos for this very stream. A test
// that looks for loaded gold must therefore set another value first, and one that cuts the stream
// must use header_pos before another save moves it.
kit::ByteArray SavesTest::gameStream(int gold) {
    Main::gold = gold;
    kit::ByteArray bytes;
    Main::save(bytes);
    return bytes;
}

void SavesTest::writeSlot(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(SAVES);
    std::ofstream(std::string(SAVES) + "/" + name, std::ios::binary) << bytes;
}

// A slot that does not exist reads as "", the same as an empty file, so a test can tell a written
// save by its not being empty.
std::string SavesTest::readSlot(const std::string& name) {
    std::ifstream in(std::string(SAVES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string SavesTest::compressed(kit::ByteArray bytes) {
    bytes.compress();
    return bytes.toString();
}

void SavesTest::clickAt(kit::DisplayObject& object, double x, double y) {
    shell.clickAt(object, x, y);
    shell.headless->step();
}

// FAIL returns from this helper only, so the test itself runs on after the failure, without the
// extra frame.
void SavesTest::clickButton(ui::Window& w, bool yes) {
    if (!shell.clickConfirm(w, yes)) FAIL() << "no such button";
    shell.headless->step();
}

ui::SaveGame* SavesTest::openSaveScreen() {
    Main::instance->openMenu();
    shell.headless->step(6);
    auto* menu = top<ui::ChoiceDialog>();
    if (!menu) return nullptr;
    clickAt(menu->entryText(PAUSE_SAVE), 5, 5);
    return awaitWindow<ui::SaveGame>();
}

ui::LoadGame* SavesTest::openLoadScreenFromTitle() {
    Main::instance->setView(std::make_shared<MainMenu>(), false);
    shell.pastMosaic();
    if (!shell.clickTitleChoice(TITLE_LOAD)) return nullptr;
    shell.headless->step();
    return awaitWindow<ui::LoadGame>();
}

ui::SaveSlot* SavesTest::rowOf(ui::SlotFolderList& list, const std::string& slot) {
    constexpr int MOST_FRAMES = 12;
    for (int i = 0; i < MOST_FRAMES && !list.listed(); ++i) shell.headless->step();
    auto& names = list.slotNames();
    auto at = std::find(names.begin(), names.end(), slot);
    if (at == names.end()) return nullptr;
    auto built = [&]() -> ui::SaveSlot* {
        for (int i = 0; i < list.content().numChildren(); ++i)
            if (auto* r = dynamic_cast<ui::SaveSlot*>(list.content().getChildAt(i)); r && r->_name == slot) return r;
        return nullptr;
    };
    // The slot's place among the names gives the scroll: for the sixth name, index 5, the content
    // moves up five slot heights. The row is built by the frames that follow, so the search is
    // repeated after each one, and a row still not built by the last gives null.
    if (!built()) {
        list.content().y = -ui::SaveSlot::SLOT_HEIGHT * double(at - names.begin());  // as a drag would
        for (int i = 0; i < MOST_FRAMES && !built(); ++i) shell.headless->step();
    }
    return built();
}

// Looks at the queued window, then the top of the stack, then the notices from the last child
// back, and stops at the first message found, so a message box in either of the first two places
// hides a notice. Line breaks become blanks so that the expected text does not depend on where the
// box wraps it.
std::string SavesTest::message() {
    auto* box = dynamic_cast<ui::DialogBox*>(Main::open_menu.get());
    if (!box && !Main::menus.empty()) box = dynamic_cast<ui::DialogBox*>(Main::menus.back().get());
    // A notice stands over the view without taking the window stack.
    auto& inner = *Main::instance->inner;
    for (int i = inner.numChildren() - 1; !box && i >= 0; --i) box = dynamic_cast<ui::Notice*>(inner.getChildAt(i));
    std::string text = box ? box->getText() : "";
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The glyph list holds three entries for each drawn character, so nine entries give three
// characters.
std::string glyphsOf(const ui::Text& t) {
    std::string out;
    for (size_t i = 0; i < t.glyphs().size() / 3; ++i) out += char(t.charAt(int(i)));
    return out;
}
// Lines come in child order, which is what lets the tests take the first one as the row's name
// line.
std::vector<std::string> linesOf(const kit::DisplayObjectContainer& s) {
    std::vector<std::string> out;
    for (int i = 0; i < s.numChildren(); ++i)
        if (auto* t = dynamic_cast<const ui::Text*>(s.getChildAt(i))) out.push_back(glyphsOf(*t));
    return out;
}

} // namespace saves_test
