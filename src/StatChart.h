#pragma once
// The six-grade radar chart of a follower kind (offense, defence, magic, support,
// range, speed) shown on the kind information pages.
#include <array>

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

    explicit StatChart(const StatGrades& grades) : grades(grades) {}
    StatGrades grades;
    // The stat polygon's six points, top first, clockwise.
    std::array<std::array<double, 2>, 6> polygon() const;
};
