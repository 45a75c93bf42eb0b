#pragma once
// Whether a person would run from a battle that is going nowhere, judged from what the
// battle screen shows: the foes' health bars have not gone down over a stretch of the
// person's time while the team is not winning (winning: more of its figures standing than
// the foes', and its bars, fallen ones empty, fuller on average). A lone follower against a
// group whose healers mend every blow can trade hits for twenty minutes and still lose, or
// draw at the battle's end with its own bar full; a person watching the same bars stand
// still for a minute picks "run" from the battle's mode button.
#include <vector>

namespace newcomer_walk {

class GoingNowhere {
public:
    static constexpr double STRETCH = 60;   // seconds of the person's time the foes' bars may stand still
    static constexpr double MARGIN = 0.05;  // a share of one bar the foes' must drop by to count as going down

    // A look at the battle `seconds` into it on the person's clock: each figure's bar, the
    // share of its hit points shown (0 for a fallen one), the foes' and the team's.
    void look(double seconds, const std::vector<double>& foes, const std::vector<double>& team);

    // Whether the person runs now.
    bool run() const { return run_; }

private:
    bool seen_ = false;
    double low_ = 0;    // the least the foes' bars have shown together
    double since_ = 0;  // when they last went down so
    bool run_ = false;
};

} // namespace newcomer_walk
