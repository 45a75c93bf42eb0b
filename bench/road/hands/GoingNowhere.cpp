// Whether a person would run from a battle that is going nowhere.
#include "GoingNowhere.h"

#include <numeric>

namespace newcomer_walk {

namespace {

double sum(const std::vector<double>& bars) { return std::accumulate(bars.begin(), bars.end(), 0.0); }

double mean(const std::vector<double>& bars) { return bars.empty() ? 0 : sum(bars) / static_cast<double>(bars.size()); }

} // namespace

void GoingNowhere::look(double seconds, const std::vector<double>& foes, const std::vector<double>& team) {
    const double shown = sum(foes);
    if (!seen_ || shown <= low_ - MARGIN) {
        seen_ = true;
        low_ = shown;
        since_ = seconds;
    }
    run_ = seconds - since_ >= STRETCH && mean(team) <= mean(foes);
}

} // namespace newcomer_walk
