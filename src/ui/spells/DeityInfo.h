#pragma once
// The player's profile: portrait, name, the mana slider, skill, alignment, the link to
// the spell tree, rank, level and experience, followers, gold and the current
// objective. Built once; the spell tree keeps its link's count current, and the mana
// slider shows the mana again whenever the profile is the top window once more (a spell
// cast from the tree above it spends mana).
// The class also owns the deity portrait sheet "data/deities.png" (100 x 100 cells, row
// by row, loaded once and kept) and its painters; a cell outside the sheet, or a
// missing sheet, paints nothing.
#include <memory>
#include <string>
#include <vector>

#include "ui/Window.h"

class Deity;
class ManaSlider;
namespace kit {
class BitmapData;
class Graphics;
}

namespace ui {

class Text;

class DeityInfo : public Window {
public:
    static constexpr int WIDTH = 280, HEIGHT = 164;
    static constexpr int CELL = 100;
    static constexpr int CROP_LEFT = 5, CROP_WIDTH = 70, CROP_RISE = 30;
    static constexpr size_t OBJECTIVE_COLUMNS = 27;

    // The story's title for the player and its current objective, asked as the profile is
    // built. The world map's story answers them (joined in controller/LayerHooks.cpp);
    // while one is not set, the profile shows nothing after its label.
    static std::string (*storyTitle)();
    static std::string (*storyObjective)();

    explicit DeityInfo(std::shared_ptr<Deity> deity);
    void mouse_up(kit::MouseEvent& e) override;
    void activate() override;

    std::shared_ptr<Deity> deity;
    std::shared_ptr<Text> skills;
    std::shared_ptr<ManaSlider> slider;

    // The portrait of a deity of that gender and alignment.
    static int portraitOf(const Deity& d);
    static std::shared_ptr<kit::BitmapData> getDeityImage();
    // Lets the portrait sheet go; the next use loads it again.
    static void forgetDeityImage();
    // (x, y, portrait) triples, each cell unscaled with its top-left corner at (x, y).
    static void drawDeity(kit::Graphics& g, const std::vector<double>& list);
    // Columns 5 to 74 of the cell, its row 30 (the top of the card) at y: the 30 empty rows
    // above the card rise above y.
    static void drawDeityCropped(kit::Graphics& g, double x, double y, int portrait);
    // The cell mirrored left to right into (x, y, 100, 100).
    static void drawDeityRev(kit::Graphics& g, double x, double y, int portrait);
    static void drawDeityScaled(kit::Graphics& g, double x, double y, int portrait, double scale, bool flip = false);
    // The cell's top-left corner in the sheet, or false when the sheet has no such cell.
    static bool cellOrigin(int portrait, double& sx, double& sy);
};

}  // namespace ui
