/*
 * Scales each corner's offset from the centre by its grade: defence 0.5 lands on (65, 32.5), and
 * grade 0 falls on the centre (50, 40).
 */
#include "model/StatChart.h"

StatChart::StatChart(const StatGrades& grades) : grades(grades) {}

std::array<std::array<double, 2>, 6> StatChart::polygon() const {
    const StatGrades& g = grades;
    return {{
        {CX, CY - RADIUS * g.offense},
        {CX + RADIUS * g.defence, CY - RADIUS / 2 * g.defence},
        {CX + RADIUS * g.magic, CY + RADIUS / 2 * g.magic},
        {CX, CY + RADIUS * g.support},
        {CX - RADIUS * g.range, CY + RADIUS / 2 * g.range},
        {CX - RADIUS * g.speed, CY - RADIUS / 2 * g.speed},
    }};
}
