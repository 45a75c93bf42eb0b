#pragma once
// The six-grade radar chart of a follower kind (offense, defence, magic, support,
// range, speed) shown on the kind information pages: a 100 x 80 transparent picture.
// The grades and the polygon's geometry are here; the picture is drawn by the drawing
// half (draw/StatChartPicture.cpp) the first time it is asked for, and kept.
#include <array>
#include <memory>

namespace kit { class BitmapData; }

// The grades in corner order, each at most 1 and always a finite number.
struct StatGrades {
    double offense = 0, defence = 0, magic = 0, support = 0, range = 0, speed = 0;
    std::array<double, 6> corners() const { return {offense, defence, magic, support, range, speed}; }
};

class StatChart {
public:
    static constexpr int WIDTH = 100, HEIGHT = 80;
    static constexpr double CX = 50, CY = 40, RADIUS = 30;
    static constexpr const char* LABELS[6] = {"OFFENSE", "DEF", "MAG", "SUPPORT", "RNG", "SPD"};
    // Top-left corners of the labels, in corner order: each by its corner, a pixel or more
    // clear of the hexagon's lines (the lower side ones under the corners' slanted edges).
    static constexpr double LABEL_POS[6][2] = {{15, 0}, {70, 10}, {70, 61}, {15, 71}, {0, 61}, {0, 10}};

    explicit StatChart(const StatGrades& grades);

    StatGrades grades;
    // The stat polygon's six points, top first, clockwise.
    std::array<std::array<double, 2>, 6> polygon() const;
    // The drawn chart: the green polygon, the white frame and axes, the labels.
    const std::shared_ptr<kit::BitmapData>& picture() const;

private:
    mutable std::shared_ptr<kit::BitmapData> picture_;
};
