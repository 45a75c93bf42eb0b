#pragma once
// What a newcomer remembers of the open places' battles, to choose where to train: the
// experience each follower gained in the last battle in each place, as the results page
// showed it, a lost battle paying nothing. A place whose last battle gave a point or less
// is one a person leaves behind for another not known to pay so little, while one is open;
// when every open place pays so little, none is passed over.
#include <functional>
#include <map>
#include <vector>

namespace newcomer_walk {

class PlacesPaid {
public:
    // The experience a point or less: the battles a person trains past.
    static constexpr int POOR_SHARE = 1;

    // A battle in the place gave each living follower that much experience (0 when lost).
    void paid(int place, int share) { last_[place] = share; }

    // Whether the place's last battle gave POOR_SHARE or less; a place not fought in is
    // not known to.
    bool poor(int place) const;

    // Whether a person passes over the place: it is poor, and another of the places for
    // which open holds is not.
    bool passOver(int place, const std::vector<int>& places, const std::function<bool(int)>& open) const;

private:
    std::map<int, int> last_;
};

} // namespace newcomer_walk
