/*
 * Loads the book catalogue and applies its books to followers. A book's mask holds one bit per
 * damage type, then three for the powers and one for non-warriors; the learning test and the
 * restriction text both read it. Using a book does not repeat the learning test, so callers make
 * it first.
 */
#include "model/Book.h"

#include "kit/ByteArray.h"
#include "model/EType.h"
#include "model/Follower.h"
#include "model/GameServices.h"
#include "model/Helpers.h"
#include "model/SkillRecord.h"

std::vector<Book> Book::list;

namespace {
constexpr int BOOK_TYPES = EType::N_TYPE;
constexpr int32_t BOOK_ALL_TYPES = (1 << BOOK_TYPES) - 1;
constexpr int MARTIAL_BIT = BOOK_TYPES, ARCANE_BIT = BOOK_TYPES + 1, DIVINE_BIT = BOOK_TYPES + 2,
              NON_WARRIOR_BIT = BOOK_TYPES + 3;

// The range test keeps the shift defined, and a bit outside 0 to 31 counts as not set.
bool bitSet(int32_t mask, int bit) { return bit >= 0 && bit < 32 && ((static_cast<uint32_t>(mask) >> bit) & 1u); }
}  // namespace

Book Book::read(kit::ByteArray& bytes, int32_t id) {
    Book b;
    b.name = bytes.readUTF();
    b.skill = bytes.readShort();
    b.id = id;
    b.types = bytes.readInt();
    b.cost = bytes.readShort();
    return b;
}

void Book::write(kit::ByteArray& bytes) const {
    bytes.writeUTF(name);
    bytes.writeShort(skill);
    bytes.writeInt(types);
    bytes.writeShort(cost);
}

void Book::init(kit::ByteArray& bytes) {
    list.clear();
    // A book's id is its position in the data and is not stored in the record, so reordering
    // records changes which book an id means.
    for (int32_t id = 0; bytes.bytesAvailable() > 0; ++id) list.push_back(read(bytes, id));
}

std::string Book::getDesc() const {
    const SkillRecord* s = SkillRecord::get(skill);
    return "Teaches a follower " + (s ? s->name : std::string("?")) + ".";
}

bool Book::hasSkillType(const std::vector<int32_t>& skills) const {
    for (int32_t id : skills) {
        const SkillRecord* s = SkillRecord::get(id);
        if (s && s->type >= 0 && bitSet(types, s->type)) return true;
    }
    return false;
}

bool Book::canLearn(const Follower& f) const {
    const FollowerType& k = *f.type;
    int32_t t0 = k.types.empty() ? -1 : k.types[0];
    int32_t t1 = k.types.size() > 1 ? k.types[1] : -1;
    // One match is enough: the first type, the second type, or the type of a skill the kind starts
    // with.
    bool typeOk = (t0 >= 0 && bitSet(types, t0)) || (t1 != -1 && bitSet(types, t1)) || hasSkillType(k.skills);
    if (!typeOk) return false;
    // The power is used as an offset from the martial bit, so its values must run in the order
    // martial, arcane, divine.
    if (!bitSet(types, MARTIAL_BIT + k.power)) return false;
    const SkillRecord* s = SkillRecord::get(skill);
    // Only arcane kinds are held to the mana cost: one with 5 mp is refused a skill that costs 6.
    if (k.power == FollowerType::ARCANE && s && k.mp < s->mana) return false;
    if (!bitSet(types, NON_WARRIOR_BIT) && !k.warrior) return false;
    return !containsInt(skill, f.skills);
}

std::optional<std::string> Book::getRestriction() const {
    if ((types & BOOK_ALL_TYPES) != BOOK_ALL_TYPES) return std::nullopt;
    std::string text;
    auto add = [&text](const char* word) {
        if (!text.empty()) text += "/";
        text += word;
    };
    bool martial = bitSet(types, MARTIAL_BIT), arcane = bitSet(types, ARCANE_BIT), divine = bitSet(types, DIVINE_BIT);
    // A book open to all three powers needs no word for them. Arcane and divine without martial,
    // and without the non-warrior bit, give "Non-Martial/Humanoid"; martial and arcane give
    // "Martial/Arcane".
    if (!(martial && arcane && divine)) {
        if (martial) add("Martial");
        if (arcane && divine) {
            add("Non-Martial");
        } else {
            if (arcane) add("Arcane");
            if (divine) add("Divine");
        }
    }
    if (!bitSet(types, NON_WARRIOR_BIT)) add("Humanoid");
    return text.empty() ? std::string("All") : text;
}

void Book::use(Follower& f, int32_t slot) const {
    std::vector<int>& books = GameServices::get().books();
    if (id >= 0 && static_cast<size_t>(id) < books.size()) books[id] -= 1;
    // The current and the original skills change alike. With two skills, slot 1 replaces the
    // second, slot 2 appends a third and slot 3 changes nothing.
    for (auto* skills : {&f.skills, &f.orig_skills}) {
        if (slot < 0) continue;
        if (static_cast<size_t>(slot) < skills->size()) (*skills)[slot] = skill;
        else if (static_cast<size_t>(slot) == skills->size()) skills->push_back(skill);
    }
    GameServices::get().playSFX("holy");
}
