#pragma once
// One row of the save, load and online slot lists. A titled row (no slot name) offers an
// action; a slot row reads the head of one saved game once, when it is built (from a slot
// file only as far as the head goes, however large the file), and shows
// who plays it, the deity's level, the gold, the play time and the active party. A slot
// whose bytes are not a saved game this game can read (unknown version, cut short, bad
// records, nothing to read) shows "Corrupted Save File" and keeps no data, and a link where
// no link is read (a kept autosave's name) says it is a link, with its name; reading never
// throws. Building a row leaves the follower-kind table and the follower record version
// as it found them. A line is cut to what the row can show, however long the name in it. Every release over the row calls select with the row; the list that
// owns the row decides what a click means.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/ByteArray.h"
#include "kit/Sprite.h"

class Deity;

namespace kit {
class MouseEvent;
}

namespace ui {

class SaveSlot : public kit::Sprite {
public:
    static constexpr int WIDTH = 306;
    static constexpr int SLOT_HEIGHT = 70;
    static constexpr int TITLED_HEIGHT = 35;
    using Select = std::function<void(SaveSlot&)>;
    // Returns the saved game's bytes for a slot name (compressed or not).
    using Loader = std::function<kit::ByteArray(const std::string&)>;

    // With a slot name: a slot row read through loader (the saves folder when none),
    // its bytes inflated within maxInflated (bytes that are not zlib data within it are
    // read as they came), showing the slot as title ("" for its own name). Without: a
    // titled row showing title and subtitle.
    SaveSlot(std::optional<std::string> name, Select select, const std::string& title = "",
             const std::string& subtitle = "", Loader loader = {},
             size_t maxInflated = kit::ByteArray::MAX_INFLATED);

    virtual void mouse_up(kit::MouseEvent& e);

    // Play time as h:mm:ss. The line has the room left of the party box, nine cells: a
    // longer time (an infinite one too) shows as the longest that fits, 999:59:59; a
    // negative or undefined one as 0:00:00.
    static constexpr int MOST_SHOWN_SECONDS = 999 * 3600 + 59 * 60 + 59;
    static std::string formatTime(double seconds);

    std::optional<std::string> _name;
    Select select;
    // The uncompressed saved game as far as it was read (a slot file's at least up to the
    // end of the party), positioned there; none on a titled or corrupted row.
    std::optional<kit::ByteArray> data;
    std::shared_ptr<Deity> player;

private:
    std::string shownName;  // what the slot row calls the slot
    void buildTitled(const std::string& title, const std::string& subtitle);
    void buildSlot(const Loader& loader, size_t maxInflated);
    void readLocalHead();
    // Reads and draws the head; throws on anything it cannot read.
    void readHead(kit::ByteArray& bytes);
    void showCorrupted();
    // A slot refused because it is a link where none is read (a kept autosave's name):
    // told as that, with its name, not as a damaged save.
    void showLinked();
    // A slot not read, in three centred lines.
    void showUnread(const std::string& what, const std::string& why, const std::string& more);
    void addLine(const std::string& text, double x, double y, uint32_t colour = 0xFFFFFF, bool centred = false);
    void mouseUpListener(kit::MouseEvent& e) { mouse_up(e); }
};

} // namespace ui
