/*
 * Turns a kind's base values into a follower's stats, levels and experience limits, and keeps the
 * kind table with its byte records. init fills the table through read and hands it the position as
 * id, so entry i has id i. A designed kind is rated by computeDifficulty while it is read, so
 * SkillRecord::get must already find its skills. resetStore cuts the designed tail off the table
 * and restore puts it back; cached charts go together with the kinds they were made for.
 */
#include "model/FollowerType.h"

#include <cmath>

#include "kit/ByteArray.h"
#include "model/CoreMath.h"
#include "model/Deity.h"
#include "model/EType.h"
#include "model/Follower.h"
#include "model/SkillRecord.h"

const char* const FollowerType::alignment_names[3] = {"Evil", "Neutral", "Good"};
const char* const FollowerType::power_names[3] = {"Martial", "Arcane", "Divine"};
std::vector<FollowerType::Ptr> FollowerType::list;
std::map<int, std::shared_ptr<StatChart>> FollowerType::stat_cache;

namespace {

int32_t entryOr0(const std::vector<int32_t>& v, size_t i) { return i < v.size() ? v[i] : 0; }

// The difficulty's growth term of one base value.
double growth(double x) {
    // The exponent of about 1.54 keeps 0 at 0 and 10 at 10 but lifts 20 to about 29, so high base
    // values weigh more than in proportion.
    const double e = 1 / 0.65;
    return 10 * std::pow(x * 0.1, e);
}

}  // namespace

// ---- growth ----

double FollowerType::getMaxHP(const Follower& f) const {
    // Levels count from 0, so the factor runs from 1 to 4.9 at level 39. Bonuses are kept in
    // twentieths: hp 10 at level 5 with add_hp 10 gives 15 + 0.5.
    double m = f.level / 10.0 + 1;
    return hp * m + f.add_hp / 20.0;
}

int32_t FollowerType::getMaxMP(const Follower& f) const {
    double m = f.level / 10.0 + 1;
    // A kind without base mana stays at 0 whatever add_mp holds.
    double b = mp != 0 ? f.add_mp / 20.0 : 0;
    return floorToInt32(mp * m + b);
}

double FollowerType::getSKL(const Follower& f) const {
    double m = f.level / 10.0 + 1;
    return skl * m + f.add_skl / 20.0;
}

double FollowerType::getDEF(const Follower& f) const {
    double m = f.level / 10.0 + 1;
    // EXTRA_DEF is added after the level factor, so it does not grow.
    return (def * m + EXTRA_DEF) + f.add_def / 20.0;
}

double FollowerType::expMod(int32_t a, int32_t b) {
    int d = a - b;
    return (d == 2 || d == -2) ? 1.5 : 1.0;
}

int32_t FollowerType::curveFactor(const Deity* deity) const {
    // No deity counts as neutral, one step from both evil and good, so neither pays the 1.5 of
    // opposed alignments.
    int32_t a = deity ? deity->alignment : NEUTRAL;
    return floorToInt32(difficulty * expMod(alignment, a));
}

int32_t FollowerType::experienceToNextLevel(int32_t level, const Deity* deity) const {
    int32_t k = curveFactor(deity);
    // The limit is 4k(1.4^(level + 1) - 1), rounded down: with k = 3, level 0 ends at 16 - 12 = 4
    // and level 1 at 23 - 12 = 11.
    return floorToInt32(std::pow(EXP_GROWTH, level + 1.0) * k * 4) - 4 * k;
}

int32_t FollowerType::levelFromExperience(int32_t exp, const Deity* deity) const {
    int32_t k = curveFactor(deity);
    // Inverts experienceToNextLevel. Those limits are rounded down, and the 0.99999 makes up for
    // the lost fraction: with k = 3 the exact limit is 11.52, yet 11 already gives level 2, while
    // 10 gives 1.
    double g = std::log((exp + 0.99999 + 4.0 * k) * 0.25 / k) / std::log(EXP_GROWTH);
    // The logarithm of a negative sum is not a number; the comparison then fails and the level is
    // 0.
    double h = g >= 0 ? std::min(static_cast<double>(MAX_LEVEL), g) : 0.0;
    return floorToInt32(h);
}

// ---- text ----

std::string FollowerType::toString() const {
    auto typeName = [](int32_t t) -> std::string {
        return t >= 0 && t < EType::N_TYPE ? EType::type_names[t] : "?";
    };
    // read takes three bits each for alignment and power, so values up to 7 can arrive here, past
    // the three names.
    auto nameOf = [](const char* const* names, int32_t v) -> std::string {
        return v >= 0 && v < 3 ? names[v] : "?";
    };
    std::string s = name + " #" + std::to_string(id + 1) + ": " + typeName(entryOr0(types, 0));
    if (types.size() > 1 && types[1] != -1) s += "/" + typeName(types[1]);
    s += " " + nameOf(alignment_names, alignment) + " " + nameOf(power_names, power) + " {";
    for (size_t i = 0; i < 4; ++i) {
        if (i) s += ", ";
        const SkillRecord* sk = SkillRecord::get(entryOr0(skills, i));
        s += sk ? sk->name : "?";
    }
    return s + "} " + desc;
}

// ---- record ----

void FollowerType::write(kit::ByteArray& bytes) const {
    bytes.writeUTF(name);
    bytes.writeUTF(desc);
    bytes.writeByte(entryOr0(types, 0));
    bytes.writeByte(entryOr0(types, 1));
    // Power takes bits 0 to 2, alignment bits 3 to 5 and the warrior flag bit 7: a good arcane
    // warrior is 16 + 1 + 128 = 145. The masks in read undo this even when the byte comes back
    // negative.
    bytes.writeByte(alignment * 8 | power | (warrior ? 128 : 0));
    for (size_t i = 0; i < 4; ++i) bytes.writeShort(entryOr0(skills, i));
    for (int32_t v : {difficulty, rareness, hp, mp, skl, def}) bytes.writeByte(v);
    if (id > 130) {
        // read expects an appearance for each id above 130, so a default one is written when the
        // kind has none.
        CustomFollower look = image.value_or(CustomFollower());
        look.write(bytes);
    }
}

FollowerType::Ptr FollowerType::read(kit::ByteArray& bytes, int32_t id) {
    auto k = std::make_shared<FollowerType>();
    k->name = bytes.readUTF();
    k->desc = bytes.readUTF();
    k->id = id;
    int t0 = bytes.readByte();
    int t1 = bytes.readByte();
    k->types = {t0, t1};
    int b = bytes.readByte();
    k->alignment = (b >> 3) & 7;
    k->power = b & 7;
    k->warrior = (b & 128) != 0;
    for (int i = 0; i < 4; ++i) k->skills.push_back(bytes.readShort());
    k->difficulty = bytes.readByte();
    k->rareness = bytes.readByte();
    k->hp = bytes.readByte();
    k->mp = bytes.readByte();
    k->skl = bytes.readByte();
    k->def = bytes.readByte();
    if (id > 130) {
        k->image = CustomFollower::read(bytes);
        // A designed kind naming a skill outside the catalogue cannot be rated: it fails.
        bool skillsKnown = true;
        for (int32_t s : k->skills) skillsKnown = skillsKnown && SkillRecord::get(s) != nullptr;
        int32_t d = skillsKnown ? k->computeDifficulty() : -1;
        // The stored difficulty must equal the computed one, and rareness must be four times it: 5
        // goes with 20. A kind that fails is weakened rather than refused, so it keeps its place
        // in the table.
        bool passes = skillsKnown && d >= 2 && d <= 7 && d == k->difficulty && 4 * d == k->rareness;
        if (!passes) {
            k->hp = 1;
            k->mp = 0;
            k->skl = 1;
            k->def = 1;
            k->skills.assign(4, SkillRecord::NOTHING);
        }
    }
    return k;
}

void FollowerType::init(kit::ByteArray& bytes) {
    list.clear();
    // Charts are cached by id, and these ids are about to belong to newly read kinds.
    stat_cache.clear();
    for (int32_t id = 0; bytes.bytesAvailable() > 0; ++id) list.push_back(read(bytes, id));
}

// Adds the grown base values and the skills' worth, takes off 20 and scales by 0.175. With hp, skl
// and def 10, mp 0 and skills worth nothing this is (30 - 20) * 0.175 = 1.75, rounded to 2.
// Martial kinds pay 4 more per point of skill mana.
int32_t FollowerType::computeDifficulty() const {
    double s1 = growth(hp) + growth(mp);
    double s2 = s1 + growth(skl);
    double s3 = growth(def);
    double K = 0;
    for (size_t i = 0; i < 4; ++i) {
        const SkillRecord* sk = SkillRecord::get(entryOr0(skills, i));
        if (!sk) continue;
        K += sk->value;
        if (power == MARTIAL) K += 4.0 * sk->mana;
    }
    double c = s3 + s2 - 20;
    c = (K + c) * 0.175;
    return floorToInt32(c + 0.5);
}

bool FollowerType::equals(const FollowerType& o) const {
    if (name != o.name || desc != o.desc) return false;
    for (size_t i = 0; i < 2; ++i)
        if (entryOr0(types, i) != entryOr0(o.types, i)) return false;
    if (alignment != o.alignment || power != o.power || warrior != o.warrior) return false;
    // Runs to the longer list, at least four entries; a missing skill equals id 0, just as write
    // stores it.
    for (size_t i = 0; i < std::max<size_t>(4, std::max(skills.size(), o.skills.size())); ++i)
        if (entryOr0(skills, i) != entryOr0(o.skills, i)) return false;
    if (difficulty != o.difficulty || rareness != o.rareness || hp != o.hp || mp != o.mp ||
        skl != o.skl || def != o.def)
        return false;
    if (image.has_value() != o.image.has_value()) return false;
    return !image || image->equals(*o.image);
}

// ---- designed kinds ----

std::optional<std::string> FollowerType::_checkDuplicate(const FollowerType& t, const FollowerType& k) {
    if (k.name == t.name)
        return "The name \"" + t.name + "\" is already in use. Please choose another name.";
    if (k.image && t.image && t.image->equals(*k.image))
        return t.name + " looks the same as " + k.name + ". Please change " + t.name + "'s appearance.";
    return std::nullopt;
}

std::optional<std::string> FollowerType::checkDuplicate(const FollowerType& t,
                                                        const std::vector<Ptr>& labKinds) {
    // t must not be in either list itself, or it clashes with its own name. The cast gives both
    // pointers one type, which the braced list needs.
    for (const std::vector<Ptr>* kinds : {static_cast<const std::vector<Ptr>*>(&list), &labKinds})
        for (const Ptr& k : *kinds)
            if (k)
                if (auto clash = _checkDuplicate(t, *k)) return clash;
    return std::nullopt;
}

void FollowerType::reset() { resetStore(); }

std::vector<FollowerType::Ptr> FollowerType::resetStore() {
    std::vector<Ptr> removed;
    // Popping from the back leaves the highest id first: 133, 132, 131. restore also takes from
    // the back, so the kinds return in id order.
    while (list.size() > static_cast<size_t>(TOTAL)) {
        Ptr k = list.back();
        list.pop_back();
        if (k) stat_cache.erase(k->id);
        removed.push_back(k);
    }
    return removed;
}

void FollowerType::restore(std::vector<Ptr>& kinds) {
    // Designed kinds now in the table are dropped first, so the returning ones land on their old
    // positions. The caller's list ends empty.
    reset();
    while (!kinds.empty()) {
        list.push_back(kinds.back());
        kinds.pop_back();
    }
}
