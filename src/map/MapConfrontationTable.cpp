// The eleven confrontation fights, read from the fight table in the order the story
// calls them, every kind, weapon and spell checked against the catalogues loaded before.
#include <stdexcept>
#include <string>

#include "kit/ByteArray.h"
#include "map/MapConfrontation.h"
#include "map/MapLocation.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "skill/Spell.h"

namespace map {

std::vector<FightData> MapConfrontation::fights;

namespace {

constexpr int ALIGNMENTS = 3, MAX_TEAM = 6;
// SKY is 9, so backgrounds 0 to 9 are accepted and CRYSTAL, 10, is refused.
constexpr int BACKGROUNDS = MapLocation::SKY + 1;  // the crystal caves have none of their own

// Reads the rows straight from the stream, so the order of the reads is the format itself: a
// fight's fixed fields, then its sides, each with its mana split, spells and team. Every failed
// check throws, which abandons the whole table.
class Reader {
public:
    explicit Reader(kit::ByteArray& in) : in_(in) {}

    FightData fight() {
        FightData f;
        f.opponent = in_.readShort();
        f.alignment = in_.readByte();
        f.level = byte();
        f.autosave = byte() != 0;
        f.background = limited(BACKGROUNDS, "battle background");
        f.goldMin = in_.readUnsignedShort();
        f.goldMax = in_.readUnsignedShort();
        bool rival = f.opponent == FightData::RIVAL;
        // An opponent is an entry of the name table, not a deity value: "Lindi" is 3 here, while a
        // map point names her by deity 2. The rival marker is exempt, as the name then comes from
        // the player's gender.
        if (!rival && (f.opponent < 0 || f.opponent >= static_cast<int>(MapConfrontation::deity_names.size())))
            fail("deity name " + std::to_string(f.opponent) + " is outside the list");
        if (!rival && (f.alignment < 0 || f.alignment >= ALIGNMENTS)) fail("an opponent has no alignment");
        if (f.goldMin > f.goldMax) fail("a gold range runs backwards");
        f.sides.resize(static_cast<size_t>(byte()));
        // runFight picks a rival's side by alignment, so a rival needs exactly three; any other
        // opponent has one.
        if (f.sides.size() != (rival ? ALIGNMENTS : 1u)) fail("a fight has the wrong number of teams");
        for (auto& s : f.sides) s = side();
        return f;
    }

    int byte() { return in_.readUnsignedByte(); }

private:
    FightData::Side side() {
        FightData::Side s;
        int split = byte();
        if (split > static_cast<int>(FightData::Split::FollowerPool)) fail("unknown mana split");
        s.split = static_cast<FightData::Split>(split);
        s.pool = byte();
        for (int n = byte(); n > 0; --n) {
            // The id is read in its own statement because C++ does not fix the order in which
            // function arguments are evaluated; its level must be the byte after it.
            int spell = limited(static_cast<int>(skill::Spell::list.size()), "spell");
            s.spells.emplace_back(spell, byte());
        }
        for (int n = byte(); n > 0; --n) {
            FightData::Member m;
            m.kind = limited(static_cast<int>(FollowerType::list.size()), "follower kind");
            m.level = byte();
            m.melee = limited(static_cast<int>(Equipment::list.size()), "weapon");
            m.ranged = limited(static_cast<int>(Equipment::list.size()), "weapon");
            s.team.push_back(m);
        }
        // Checked after the members are read; a team holds one to six followers.
        if (s.team.empty() || s.team.size() > MAX_TEAM) fail("a team has " + std::to_string(s.team.size()) + " followers");
        return s;
    }
    // size is the first value refused: with 40 entries, 39 passes and 40 fails. An empty catalogue
    // refuses every value, so the catalogues must be loaded before this table.
    int limited(int size, const std::string& what) {
        int v = byte();
        if (v >= size) fail(what + " " + std::to_string(v) + " is outside its catalogue");
        return v;
    }
    // Start-up names the file (Main::loadCatalogue).
    [[noreturn]] void fail(const std::string& reason) { throw std::runtime_error(reason); }
    kit::ByteArray& in_;
};

} // namespace

void MapConfrontation::initFights(kit::ByteArray& table) {
    if (table.bytesAvailable() == 0) {  // no file: no fights, as with every catalogue
        fights.clear();
        return;
    }
    Reader in(table);
    // The rows are read into a separate vector and moved over only once all have passed, so an
    // exception leaves the earlier fights in place.
    std::vector<FightData> read(static_cast<size_t>(in.byte()));
    if (read.size() != FIGHT_COUNT)
        throw std::runtime_error("it holds " + std::to_string(read.size()) + " fights");
    for (auto& f : read) f = in.fight();
    fights = std::move(read);
}

} // namespace map
