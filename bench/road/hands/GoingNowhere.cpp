// Whether a person would run from a battle that is going nowhere.
#include "GoingNowhere.h"

#include <algorithm>
#include <numeric>

namespace newcomer_walk {

namespace {

double sum(const std::vector<double>& bars) { return std::accumulate(bars.begin(), bars.end(), 0.0); }

double mean(const std::vector<double>& bars) { return bars.empty() ? 0 : sum(bars) / static_cast<double>(bars.size()); }

long standing(const std::vector<double>& bars) { return std::count_if(bars.begin(), bars.end(), [](double b) { return b > 0; }); }

// More figures standing than the foes, and fuller bars.
bool winning(const std::vector<double>& foes, const std::vector<double>& team) {
    return standing(team) > standing(foes) && mean(team) > mean(foes);
}

} // namespace

void GoingNowhere::look(double seconds, const std::vector<double>& foes, const std::vector<double>& team) {
    const double shown = sum(foes);
    if (!seen_ || shown <= low_ - MARGIN) {
        seen_ = true;
        low_ = shown;
        since_ = seconds;
    }
    run_ = seconds - since_ >= STRETCH && !winning(foes, team);
}

} // namespace newcomer_walk
