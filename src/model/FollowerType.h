#pragma once
// One follower kind: the template every follower is made from, with its growth
// formulas and experience curve. The kind table holds the fixed kinds 0..130 from
// "data/followers" followed by the kinds the player designs in the lab.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/CustomFollower.h"
#include "model/StatChart.h"

namespace kit {
class ByteArray;
}
class Follower;
class Deity;

class FollowerType {
public:
    using Ptr = std::shared_ptr<FollowerType>;

    static constexpr int EVIL = 0, NEUTRAL = 1, GOOD = 2;
    static constexpr int MARTIAL = 0, ARCANE = 1, DIVINE = 2;
    static const char* const alignment_names[3];
    static const char* const power_names[3];
    static constexpr int EXTRA_DEF = 3;
    static constexpr int MAX_LEVEL = 39;
    static constexpr double EXP_GROWTH = 1.4;
    static constexpr int COUNT = 128;
    // The core sheet's cell of kind 0's picture; the built-in kinds follow in id order.
    static constexpr int SHEET_START = 52;
    static constexpr int SHEEP = 128;
    static constexpr int WALL = 129;
    static constexpr int GOLEM = 130;
    static constexpr int TOTAL = 131;

    static constexpr int ZOMBIE = 48;  // a follower revived at level 1 comes back as this kind

    // The kind table: entry i has id i.
    static std::vector<Ptr> list;
    // Stat charts by kind id, filled on first cached request.
    static std::map<int, std::shared_ptr<StatChart>> stat_cache;

    std::string name;
    std::string desc;
    int32_t id = 0;
    std::vector<int32_t> types;   // two damage types, the second -1 for none
    int32_t alignment = 0;
    int32_t power = 0;
    std::vector<int32_t> skills;  // four skill ids
    int32_t difficulty = 0;
    int32_t rareness = 0;
    int32_t hp = 0, mp = 0, skl = 0, def = 0;
    bool warrior = false;
    std::optional<CustomFollower> image;  // designed kinds only

    // Growth of a follower of this kind at its level with its bonuses.
    double getMaxHP(const Follower& f) const;
    int32_t getMaxMP(const Follower& f) const;
    double getSKL(const Follower& f) const;
    double getDEF(const Follower& f) const;
    // Total experience at which a follower at `level` reaches the next level.
    int32_t experienceToNextLevel(int32_t level, const Deity* deity) const;
    int32_t levelFromExperience(int32_t exp, const Deity* deity) const;

    // Pictures: appends (x, y, cell) triples to the draw list and returns it.
    std::vector<double> draw(double x, double y, std::vector<double> list = {}) const;
    // The six grades of the stat chart, each finite (offense, def, mag, support, rng, spd).
    StatGrades statGrades() const;
    std::shared_ptr<StatChart> createStatChart(bool bypassCache = false) const;
    void clearStatChart() const;

    // Rating of a designed kind from its values and skills.
    int32_t computeDifficulty() const;
    void write(kit::ByteArray& bytes) const;
    // Same record content; the id is not compared.
    bool equals(const FollowerType& other) const;
    std::string toString() const;

    static double expMod(int32_t a, int32_t b);
    // Reads one kind record. A designed kind (id > 130) carries its appearance and
    // is made harmless when it fails validation. Throws kit::EOFError when cut short.
    static Ptr read(kit::ByteArray& bytes, int32_t id);
    // Replaces the table with the kinds of the catalogue bytes.
    static void init(kit::ByteArray& bytes);
    // First clash of a new designed kind with the table, then with `labKinds`.
    static std::optional<std::string> checkDuplicate(const FollowerType& t,
                                                     const std::vector<Ptr>& labKinds);
    static std::optional<std::string> _checkDuplicate(const FollowerType& t, const FollowerType& k);
    // Drop / set aside / put back the designed part of the table.
    static void reset();
    static std::vector<Ptr> resetStore();
    static void restore(std::vector<Ptr>& kinds);

private:
    int32_t curveFactor(const Deity* deity) const;
};
