/*
 * Keeps a deity's level, two mana pools, spell levels and two hotbars, and stores them as a
 * record. Experience determines the level on loading and on gaining more, and the two pool sizes
 * together come to level + 10. The hotbar methods work on the active bar and spill into the other
 * when it is full. Reading first builds an empty deity, whose spell list already has its full
 * length, and then fills it in the order used for writing.
 */
#include "model/Deity.h"

#include <algorithm>
#include <cmath>

#include "kit/ByteArray.h"
#include "model/CoreMath.h"
#include "model/Follower.h"
#include "model/RecordError.h"
#include "model/SkillServices.h"

int Deity::spellCount() { return SkillServices::get().spellCount(); }

void Deity::notifyHotbarChanged() const {
    if (onHotbarChanged) onHotbarChanged();
}

Deity::Deity(int32_t alignment, int32_t level) : alignment(alignment) {
    spell_lvls.assign(spellCount(), 0);
    // Level -1 asks for the bare object that read fills in; only the alignment and the zeroed
    // spell list are set here.
    if (level == -1) return;
    int32_t t = level + 10;
    // An odd total favours the deity's pool: level 5 gives 15, split into 7 for followers and 8
    // for the deity.
    max_follower = t >> 1;
    max_deity = t - max_follower;
    mp_follower = max_follower;
    mp_deity = max_deity;
    skl = (level * 0.1 + 1) * 8;
    // The experience at which this level begins, so level 2 starts with 7 and
    // levelFromExperience(7) gives 2 again.
    exp = level > 0 ? experienceToNextLevel(level - 1) : 0;
    this->level = level;
}

// ---- hotbars and spells ----

void Deity::setHotbar(bool first) {
    firstActive_ = first;
    notifyHotbarChanged();
}

void Deity::pushOtherHotbar(int32_t id) {
    std::vector<int32_t>& other = firstActive_ ? hotbar2 : hotbar1;
    if (other.size() < HOTBAR_SLOTS) other.push_back(id);
}

void Deity::addSpellToHotbar(int32_t spell) {
    std::vector<int32_t>& active = hotbar();
    if (active.size() >= HOTBAR_SLOTS) {
        // Searches from the end, so the last negative entry is the one that makes room for the
        // spell.
        const auto item = std::find_if(active.rbegin(), active.rend(), [](int32_t e) { return e < 0; });
        if (item != active.rend()) {
            // Copied across before the erase, which invalidates the iterator.
            pushOtherHotbar(*item);
            // The base of a reverse iterator lies one past its element, so stepping once more
            // gives the forward position of that same element.
            active.erase(std::next(item).base());
        }
    }
    addToHotbar(spell);
}

void Deity::addToHotbar(int32_t entry) {
    // An entry already on either bar is not added again.
    for (const auto* bar : {&hotbar1, &hotbar2})
        if (std::find(bar->begin(), bar->end(), entry) != bar->end()) return;
    std::vector<int32_t>& active = hotbar();
    if (active.size() < HOTBAR_SLOTS) {
        active.push_back(entry);
        notifyHotbarChanged();
    } else {
        pushOtherHotbar(entry);
    }
}

bool Deity::removeSpells(int32_t id) const {
    // True means that the entry stays: negative entries do so without a test, while a spell needs
    // a level above 0.
    if (id < 0) return true;
    return static_cast<size_t>(id) < spell_lvls.size() && spell_lvls[id] > 0;
}

void Deity::resetSpells() {
    // Starts at 1, so spell 0 keeps its level. The levels must be cleared before the bars are
    // filtered, because the filter reads them.
    for (size_t i = 1; i < spell_lvls.size(); ++i) spell_lvls[i] = 0;
    auto keep = [this](const std::vector<int32_t>& bar) {
        std::vector<int32_t> kept;
        for (int32_t v : bar)
            if (removeSpells(v)) kept.push_back(v);
        return kept;
    };
    hotbar1 = keep(hotbar1);
    hotbar2 = keep(hotbar2);
    notifyHotbarChanged();
}

int32_t Deity::spellsAvailable() const {
    int32_t spent = 0;
    for (int32_t v : spell_lvls) spent += v;
    // One point comes with every second level from 3 on: level 7 has earned 3, less what is spent.
    return ((level - 1) >> 1) - spent;
}

int32_t Deity::nextAvailable() const { return ((level - 1) & ~1) + 4; }

// ---- mana ----

bool Deity::canUseMana(int32_t amount, bool followers) const {
    // A free action is allowed whatever the pool holds.
    if (amount == 0) return true;
    return (followers ? mp_follower : mp_deity) >= amount;
}

void Deity::useMana(int32_t amount, bool followers) {
    if (amount != 0) (followers ? mp_follower : mp_deity) -= amount;
}

void Deity::rechargeMP(int32_t amount) {
    if (mp_deity + amount < max_deity) {
        mp_deity += amount;
        return;
    }
    // The deity's pool fills first and the rest spills over: at 6 of 8, a recharge of 5 puts 2
    // here and up to 3 into the followers' pool.
    int32_t room = max_deity - mp_deity;
    mp_deity = max_deity;
    mp_follower = std::min(mp_follower + amount - room, max_follower);
}

void Deity::fullHeal() {
    mp_deity = max_deity;
    mp_follower = max_follower;
}

bool Deity::hasFullMana() const { return mp_deity == max_deity && mp_follower == max_follower; }

// ---- levels ----

int32_t Deity::experienceToNextLevel(int32_t level) const {
    return floorToInt32(8 * std::pow(1.4, level + 1.0)) - 8;
}

int32_t Deity::levelFromExperience(int32_t e) const {
    // Inverts experienceToNextLevel; 0.99999 makes up for the fraction its floor removed.
    // Experience 7 gives about 2.06 and so level 2, while 6 gives about 1.87 and level 1.
    double q = std::log((e + 0.99999 + 8) * 0.25 * 0.5) / std::log(1.4);
    // Written as a negation so that the NaN from the logarithm of a negative number also ends at
    // level 0.
    if (!(q >= 0)) return 0;
    return floorToInt32(std::min(q, static_cast<double>(MAX_LEVEL)));
}

bool Deity::gainExp(int32_t amount) {
    exp = saturatingAdd(exp, amount);  // a saved game may hold experience near the 32-bit limit
    int32_t L = levelFromExperience(exp);
    if (L == level) return false;
    int32_t d = L - level;
    // The smaller pool takes the whole gain, and a tie goes to the deity: 7 and 8 become 9 and 8
    // after two levels.
    if (max_follower < max_deity) max_follower += d;
    else max_deity += d;
    // A change of level also refills both pools.
    mp_follower = max_follower;
    mp_deity = max_deity;
    level = L;
    skl = (L * 0.1 + 1) * 8;
    return true;
}

// ---- record ----

void Deity::write(kit::ByteArray& bytes) const {
    bytes.writeUTF(name);
    bytes.writeByte(gender);
    bytes.writeInt(exp);
    bytes.writeByte(alignment);
    // max_follower is not stored, since read derives it from the level and this value.
    bytes.writeByte(max_deity);
    bytes.writeByte(mp_follower);
    bytes.writeByte(mp_deity);
    for (int32_t v : spell_lvls) bytes.writeByte(v);
    for (const auto* bar : {&hotbar1, &hotbar2}) {
        bytes.writeByte(static_cast<int>(bar->size()));
        for (int32_t v : *bar) bytes.writeShort(v);
    }
}

namespace {
void readHotbar(kit::ByteArray& bytes, std::vector<int32_t>& bar) {
    int n = bytes.readByte();
    // The count is checked before any entry is read, so a damaged record stops here.
    if (n < 0 || n > 8) throw RecordError("A hotbar holds " + std::to_string(n) + " entries.");
    for (int i = 0; i < n; ++i) bar.push_back(bytes.readShort());
}
}  // namespace

Deity::Ptr Deity::read(kit::ByteArray& bytes, int32_t version) {
    (void)version;  // the branches follow Follower::saveVer, which callers set to it
    std::string name = bytes.readUTF();
    int32_t gender = bytes.readByte();
    int32_t e = bytes.readInt();
    int32_t alignment = bytes.readByte();
    auto d = std::make_shared<Deity>(alignment, -1);
    d->name = name;
    d->gender = gender;
    d->exp = e;
    d->level = d->levelFromExperience(e);
    d->max_deity = bytes.readUnsignedByte();
    // Level 5 with 8 stored for the deity leaves 7 for the followers.
    d->max_follower = d->level + 10 - d->max_deity;
    // Records before version 15 hold no current mana, so both pools start full.
    if (Follower::saveVer < 15) {
        d->mp_follower = d->max_follower;
        d->mp_deity = d->max_deity;
    } else {
        d->mp_follower = bytes.readUnsignedByte();
        d->mp_deity = bytes.readUnsignedByte();
    }
    d->skl = (d->level * 0.1 + 1) * 8;
    // The number of spells is not in the record; it must match the count at writing, or the
    // hotbars after it are read from the wrong place.
    for (auto& v : d->spell_lvls) v = bytes.readByte();
    readHotbar(bytes, d->hotbar1);
    if (Follower::saveVer > 14) readHotbar(bytes, d->hotbar2);
    return d;
}
