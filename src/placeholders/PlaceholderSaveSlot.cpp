/*
 * Builds the whole row in the constructor. Without a name it draws a titled row; with one it loads
 * and uncompresses the bytes and judges them by the version number at their start. Bytes that pass
 * are moved into data, which stays empty otherwise, so a select callback has to check data before
 * it uses the row.
 */
#include "placeholders/PlaceholderSaveSlot.h"

#include "Main.h"
#include "SavedGame.h"
#include "kit/MouseEvent.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace {
constexpr int TEXT_WIDTH = 298, TEXT_X = 8;

void line(kit::Sprite& row, const std::string& text, double y) {
    auto t = std::make_shared<ui::Text>(0xFFFFFF, 10, TEXT_WIDTH, 1, text);
    t->x = TEXT_X;
    t->y = y;
    row.addChild(t);
}
} // namespace

PlaceholderSaveSlot::PlaceholderSaveSlot(std::optional<std::string> name, Select select, const std::string& title,
                                         const std::string& subtitle, Loader loader)
    : _name(std::move(name)), select(std::move(select)) {
    if (!_name) {
        ui::Frame::drawFrame(graphics(), 0, 0, WIDTH, TITLED_HEIGHT);
        line(*this, title, 6);
        line(*this, subtitle, 18);
    } else {
        ui::Frame::drawFrame(graphics(), 0, 0, WIDTH, SLOT_HEIGHT);
        kit::ByteArray bytes = loader ? loader(*_name) : Main::loadFile(*_name);
        Main::uncompress(bytes);
        bytes.setPosition(0);
        // Fewer than two bytes cannot hold a version, so nothing is read and -1 stands in.
        int version = bytes.length() >= 2 ? bytes.readShort() : -1;
        if (version >= SavedGame::OLDEST_VERSION && version <= SavedGame::VERSION) {
            data = std::move(bytes);
            line(*this, *_name, 8);
        } else {
            line(*this, "Corrupted Save File", 12);
        }
    }
    addEventListener(kit::MouseEvent::MOUSE_UP, this, &PlaceholderSaveSlot::mouseUpListener);
}

void PlaceholderSaveSlot::mouse_up(kit::MouseEvent&) {
    if (select) select(*this);
}
