/*
 * Looks a kind up in the kind table and returns its drawing; null entries count as lacking.
 */
#include "shell/KindPicture.h"

#include "model/FollowerType.h"

std::vector<double> KindPicture::tiles(size_t kind, double x, double y) {
    if (kind >= FollowerType::list.size() || !FollowerType::list[kind]) return {};
    return FollowerType::list[kind]->draw(x, y);
}
