// What a newcomer remembers of the open places' battles, to choose where to train.
#include "PlacesPaid.h"

#include <algorithm>

namespace newcomer_walk {

bool PlacesPaid::poor(int place) const {
    auto it = last_.find(place);
    return it != last_.end() && it->second <= POOR_SHARE;
}

bool PlacesPaid::passOver(int place, const std::vector<int>& places, const std::function<bool(int)>& open) const {
    return poor(place) &&
           std::any_of(places.begin(), places.end(), [&](int other) { return other != place && open(other) && !poor(other); });
}

} // namespace newcomer_walk
