#include "tessary/SaveSlot.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <exception>

#include "draw/FollowerFigure.h"
#include "kit/CompressedFile.h"
#include "kit/MouseEvent.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/CorruptSaveError.h"
#include "shell/Main.h"
#include "shell/SaveSlots.h"
#include "ui/Colours.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ui {

namespace {
constexpr int SLOT_TEXT_SIZE = 10, CENTRED_X = 8, CENTRED_WIDTH = 298, SLOT_LEFT = 0, SLOT_CENTRE = 1;
constexpr int UNREAD_WHAT_Y = 12, UNREAD_WHY_Y = 36, UNREAD_LINE = 12;  // the lines of a slot not read
constexpr uint32_t GOLD_COLOUR = 0xFFE981;
constexpr int GOLD_TILE = 35;
constexpr double GOLD_ICON_X = 10.5, GOLD_ICON_Y = 32.5;
constexpr int PARTY_X = 100, PARTY_Y = 21, PARTY_W = 198, PARTY_H = 41;
constexpr int PICTURE_X = 103, PICTURE_Y = 24, PICTURE_STEP = 32;
constexpr size_t PARTY_SHOWN = PARTY_W / PICTURE_STEP;
constexpr int SECONDS_PER_HOUR = 3600, SECONDS_PER_MINUTE = 60;
// A slot file's head is read in growing steps: the first holds a usual head whole, the
// last bounds the head of a game with thousands of designed kinds; a longer one is no
// head this game wrote.
constexpr size_t HEAD_FIRST_BYTES = 16u << 10, HEAD_GROWTH = 4, HEAD_MOST_BYTES = 2u << 20;

std::string twoDigits(int n) {
    std::string digits = std::to_string(n);
    if (n <= 9) digits.insert(digits.begin(), '0');
    return digits;
}

// Puts the follower record version and the kind table back however reading ends.
struct ReadScope {
    explicit ReadScope(int version) : kinds(FollowerType::list) {
        Follower::saveVer = version;
        FollowerType::reset();
    }
    ~ReadScope() {
        Follower::saveVer = Main::VERSION;
        FollowerType::list = kinds;
    }
    std::vector<FollowerType::Ptr> kinds;
};
} // namespace

SaveSlot::SaveSlot(std::optional<std::string> name, Select select, const std::string& title,
                   const std::string& subtitle, Loader loader, size_t maxInflated)
    : _name(std::move(name)), select(std::move(select)) {
    if (_name) {
        shownName = title.empty() ? *_name : title;
        buildSlot(loader, maxInflated);
    } else {
        buildTitled(title, subtitle);
    }
    addEventListener(kit::MouseEvent::MOUSE_UP, this, &SaveSlot::mouseUpListener);
}

void SaveSlot::mouse_up(kit::MouseEvent&) {
    if (select) select(*this);
}

// A play time read from a slot can be anything a float holds: it is held to what the row
// can show before any of it becomes a whole number, so no value overflows on the way.
std::string SaveSlot::formatTime(double seconds) {
    if (std::isnan(seconds) || seconds < 0) seconds = 0;
    const auto whole = static_cast<int>(std::floor(std::min(seconds, static_cast<double>(MOST_SHOWN_SECONDS))));
    const int hours = whole / SECONDS_PER_HOUR, rest = whole % SECONDS_PER_HOUR;
    return std::to_string(hours) + ":" + twoDigits(rest / SECONDS_PER_MINUTE) + ":" +
           twoDigits(rest % SECONDS_PER_MINUTE);
}

void SaveSlot::buildTitled(const std::string& title, const std::string& subtitle) {
    Frame::drawFrame(graphics(), 0, 0, WIDTH, TITLED_HEIGHT);
    addLine(title, CENTRED_X, 6, WHITE, true);
    addLine(subtitle, CENTRED_X, 18, WHITE, true);
}

void SaveSlot::buildSlot(const Loader& loader, size_t maxInflated) {
    Frame::drawFrame(graphics(), 0, 0, WIDTH, SLOT_HEIGHT);
    try {
        if (!loader) return readLocalHead();
        kit::ByteArray bytes = loader(*_name);
        bytes.uncompress(maxInflated);  // as Main::uncompress, within the bound
        bytes.setPosition(0);
        readHead(bytes);
        data = std::move(bytes);
    } catch (const SaveError& e) {
        if (e.error() == ELOOP) return showLinked();
        showCorrupted();
    } catch (const std::exception&) {
        showCorrupted();
    }
}

// A slot in the saves folder is read only as far as its head goes, however large the file.
void SaveSlot::readLocalHead() {
    auto file = Main::openSave(*_name);
    for (size_t want = HEAD_FIRST_BYTES;; want = std::min(want * HEAD_GROWTH, HEAD_MOST_BYTES)) {
        file->need(want);
        kit::ByteArray bytes = file->contents();
        try {
            readHead(bytes);
        } catch (const kit::EOFError&) {
            if (file->ended() || want == HEAD_MOST_BYTES) throw;
            continue;
        }
        data = std::move(bytes);
        return;
    }
}

// Everything is read before anything is drawn, so a head cut short mid-party shows only
// the corrupted lines rather than half a preview.
void SaveSlot::readHead(kit::ByteArray& bytes) {
    int version = bytes.readShort();
    if (version < SaveSlots::OLDEST_VERSION || version > Main::VERSION)
        throw CorruptSaveError("Unknown saved-game version");
    ReadScope scope(version);
    bytes.readFloat();
    bytes.readFloat();
    if (version >= Main::VERSION) {
        if (bytes.readUnsignedByte() != SaveSlots::NO_LOCATION) {
            bytes.readShort();
            bytes.readShort();
        }
    }
    auto deity = Deity::read(bytes, version);
    int32_t gold = bytes.readInt();
    double playTime = bytes.readFloat();
    int designed = bytes.readShort();
    for (int i = 0; i < designed; ++i)
        FollowerType::list.push_back(FollowerType::read(bytes, FollowerType::TOTAL + i));
    int partySize = bytes.readByte();
    std::vector<std::shared_ptr<Follower>> party;
    for (int i = 0; i < partySize; ++i) party.push_back(Follower::read(bytes, deity));

    player = deity;
    auto& g = graphics();
    Frame::drawFrame(g, PARTY_X, PARTY_Y, PARTY_W, PARTY_H, true);
    addLine(shownName + ": " + deity->name, 8, 8);
    addLine("LVL: " + twoDigits(deity->level + 1), 8, 22);
    Main::drawCore(g, {GOLD_ICON_X, GOLD_ICON_Y, static_cast<double>(GOLD_TILE)});
    addLine(Main::addCommas(gold), 28, 35, GOLD_COLOUR);
    addLine(formatTime(playTime), 8, 50);
    // The box holds six pictures, a whole team; a party past that is drawn no further.
    for (size_t i = 0; i < std::min(party.size(), PARTY_SHOWN); ++i)
        FollowerFigure::drawFollower(g, *party[i], PICTURE_X + PICTURE_STEP * static_cast<int>(i), PICTURE_Y);
}

void SaveSlot::showCorrupted() { showUnread("Corrupted Save File", "Unable to load file, perhaps", "it's an old version?"); }

void SaveSlot::showLinked() {
    showUnread(*_name + " is a link", "An autosave kept aside is", "never read through a link.");
}

void SaveSlot::showUnread(const std::string& what, const std::string& why, const std::string& more) {
    data.reset();
    player.reset();
    addLine(what, CENTRED_X, UNREAD_WHAT_Y, WHITE, true);
    addLine(why, CENTRED_X, UNREAD_WHY_Y, WHITE, true);
    addLine(more, CENTRED_X, UNREAD_WHY_Y + UNREAD_LINE, WHITE, true);
}

void SaveSlot::addLine(const std::string& text, double x, double y, uint32_t colour, bool centred) {
    // One cell a byte: a line read from the slot runs at most to the row's right edge. A
    // centred line too long for the row at the usual size (the online rows' subtitles) is
    // set a size smaller, to fit inside the row's frame.
    std::string shown = centred ? text : text.substr(0, static_cast<size_t>((WIDTH - x) / SLOT_TEXT_SIZE));
    int len = static_cast<int>(shown.size());
    int size = centred && len > 0 ? std::min(SLOT_TEXT_SIZE, CENTRED_WIDTH / len) : SLOT_TEXT_SIZE;
    auto line = centred ? std::make_shared<Text>(colour, size, CENTRED_WIDTH, SLOT_CENTRE, shown)
                        : std::make_shared<Text>(colour, SLOT_TEXT_SIZE, 0, SLOT_LEFT, shown);
    line->x = x;
    line->y = y;
    addChild(line);
}

} // namespace ui
