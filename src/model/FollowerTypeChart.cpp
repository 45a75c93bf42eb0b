// A follower kind's pictures and its stat chart.
#include <algorithm>
#include <cmath>

#include "model/FollowerType.h"
#include "model/SkillRecord.h"

std::vector<double> FollowerType::draw(double x, double y, std::vector<double> list) const {
    if (image) image->draw(x, y, list);
    else list.insert(list.end(), {x, y, static_cast<double>(SHEET_START + id)});
    return list;
}

StatGrades FollowerType::statGrades() const {
    double O = 0, D = 0, S = 0, P = 0, R = 0, M = 0, V = 0;
    for (size_t i = 0; i < 4; ++i) {
        const SkillRecord* sk = SkillRecord::get(i < skills.size() ? skills[i] : 0);
        if (!sk) continue;
        double w = 1 - 0.25 * static_cast<double>(i);
        O += sk->offense * w;
        D += sk->defense * w;
        if (sk->support < 0) P += sk->support;
        else S += sk->support;
        if (i < 2) R = std::max(R, static_cast<double>(sk->range));
        M += static_cast<double>(sk->mana) * sk->value * w;
        V += sk->value * w;
        P += sk->recharge;
    }
    double s = skl * 0.125;
    // Skills that are all worth nothing (a kind made harmless has four "Nothing"
    // skills) have no mana per value: their magic is the kind's own mana alone.
    double manaPerValue = V != 0 ? M / V : 0;
    StatGrades g;
    g.offense = O * s / 17;
    g.defence = def * 0.125 * (hp + D) / 22;
    g.magic = s * (mp * 0.25 + manaPerValue) / 7;
    g.support = S * s / 10;
    g.range = R / 6;
    g.speed = ((10 - 0.25 * P) - 2) / 5;
    for (double* v : {&g.offense, &g.defence, &g.magic, &g.support, &g.range, &g.speed}) {
        if (!std::isfinite(*v)) *v = 0;  // nothing that is not a number reaches the drawing
        *v = std::min(*v, 1.0);
    }
    g.speed = std::max(g.speed, 0.0);
    return g;
}

std::shared_ptr<StatChart> FollowerType::createStatChart(bool bypassCache) const {
    if (!bypassCache) {
        auto it = stat_cache.find(id);
        if (it != stat_cache.end()) return it->second;
    }
    auto chart = std::make_shared<StatChart>(statGrades());
    if (!bypassCache) stat_cache[id] = chart;
    return chart;
}

void FollowerType::clearStatChart() const { stat_cache.erase(id); }
