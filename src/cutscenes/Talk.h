#pragma once
// The dialogue interface every story text of the game goes through: scenes, quests and
// items build their boxes here.
//
// It builds modal dialogue boxes with a speaker's portrait and name plate, replaces
// "$name" and "$rival", cuts the text into pages of at most five lines of thirty
// characters, and chains boxes through their close callbacks. It never shows a box: a
// caller builds its chain from the last step backwards and opens the first box
// (normally with Main::openMenuLater). A chaining step (nextTalk, nextTalk2, nextDialog)
// answers true in the closing box's first phase and builds its box only once the old
// one has slid out; continueTalk shows its pages in the box that calls it.
//
// Before Main::player exists (the opening scene) the player's name and gender are the
// choices of the new-game windows.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/DialogBox.h"
#include "ui/WindowOptions.h"

namespace cutscenes {

// How a box of the dialogue interface looks: where it stands, its frame, and the empty
// space above its text (where a portrait stands).
struct BoxLook {
    ui::WindowAlign align = ui::WindowAlign::Top;
    ui::FrameStyle frame = ui::FrameStyle::Flat;
    int margin = 0;
};

class Talk {
public:
    using CloseCallback = ui::DialogBox::CloseCallback;

    // The page of every story text.
    static constexpr int COLUMNS = 30;
    static constexpr int LINES = 5;
    // Portrait indices: the player's six, the rival's six, then the named characters.
    static constexpr int RIVAL_FIRST = 6;
    static constexpr int OTHERS_FIRST = 12;
    static constexpr int HEAD = 12;  // the head of the academy
    // Rows of the name table before the named characters (the rival's two names).
    static constexpr int NAME_ROW_SHIFT = 10;
    // The portrait's space above the text: a box in the middle of the screen has less.
    static constexpr int MARGIN_MIDDLE = 40;
    static constexpr int MARGIN = 90;
    // The name plate and the box are opaque like every box of words, so that nothing of the
    // map or the scene shows through what is said.
    static constexpr double PLATE_ALPHA = ui::WORDS_BOX_ALPHA;

    // Speakers: the player's portrait 3 x gender + alignment, the rival's beside it.
    static int playerPortrait(int gender, int alignment) { return 3 * gender + alignment; }
    static int rivalPortrait(int gender, int alignment) { return RIVAL_FIRST + 3 * gender + (alignment + 1) % 3; }

    // The player's name and gender: those of Main::player once it exists, before that
    // the choices of the new-game windows.
    static std::string getPlayerName();
    static int getPlayerGender();
    // The name on a speaker's plate; none for a speaker the table does not name.
    static std::optional<std::string> getDeityName(int who);
    // "$name" by the player's name, then "$rival" by the rival's.
    static std::string substitute(std::string text);
    // The text cut into pages of at most LINES lines of at most COLUMNS characters.
    static std::vector<std::string> pages(const std::string& text);

    // A modal box of the text (substituted and paged), not shown.
    static std::shared_ptr<ui::DialogBox> createDialog(const std::string& text, CloseCallback onClose,
                                                       BoxLook look = {});
    // A box with the speaker's portrait and name plate above the text, not shown.
    static std::shared_ptr<ui::DialogBox> talk(int who, const std::string& text, CloseCallback next,
                                               ui::WindowAlign align = ui::WindowAlign::Bottom);
    // The same with a second speaker, mirrored, on the right.
    static std::shared_ptr<ui::DialogBox> talk2(int who, int who2, const std::string& text, CloseCallback next,
                                                ui::WindowAlign align = ui::WindowAlign::Bottom);
    // Close steps: once the closing box has slid out, the box of talk / talk2 opens.
    static CloseCallback nextTalk(int who, std::string text, CloseCallback next,
                                  ui::WindowAlign align = ui::WindowAlign::Bottom);
    static CloseCallback nextTalk2(int who, int who2, std::string text, CloseCallback next,
                                   ui::WindowAlign align = ui::WindowAlign::Bottom);
    // A close step to a box without portrait, as tall as its text (at most LINES lines,
    // the rest dropped); its text is shown as given, with no substitution.
    static CloseCallback nextDialog(const std::string& text, CloseCallback next,
                                    ui::WindowAlign align = ui::WindowAlign::Bottom);
    // Shows the text's pages in the box that calls it, then hands the box to next.
    static CloseCallback continueTalk(const std::string& text, CloseCallback next);

    // A close step: lets the box close and runs the step once it has slid out.
    static CloseCallback afterSlideOut(std::function<void()> step);

private:
    static void paintSpeaker(ui::DialogBox& box, int who, int margin, double x, bool mirrored);
    static void addName(ui::DialogBox& box, int who, int margin, double x, int width, int align);
};

} // namespace cutscenes
