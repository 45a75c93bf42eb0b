/*
 * Loads the designer tables in order of dependence, so that each reader gets the tables its
 * references point into, and collects every complaint in one shared Diagnostics. The parsed tables
 * stay in the compiler's members, and writing serializes them into one output folder. Writing does
 * not look at the outcome of the check, so the caller must call it only after a check that
 * returned true.
 */
#include "Compiler.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "outputs/OutputFile.h"
#include "outputs/OutputFolder.h"

namespace datac {
namespace {

// Through a temporary the compiler makes itself (outputs::OutputFile), so a reader never
// sees a half-written file and nothing is written through a link.
bool writeFile(const std::filesystem::path& path, const kit::ByteArray& bytes, Diagnostics& diagnostics) {
    try {
        outputs::OutputFile::write(path.string(), {reinterpret_cast<const char*>(bytes.data()), bytes.length()});
    } catch (const std::runtime_error& e) {
        // A failed write becomes a diagnostic and a false result instead of an exception, so the
        // caller can go on to the other files.
        diagnostics.error(path.string(), std::string("could not be written: ") + e.what());
        return false;
    }
    return true;
}

} // namespace

// The order matters: followers and books look skills up by name, the event and confrontation
// checks take catalogue sizes from tables read earlier, and thumbnails refer to tiles. A table
// that fails to load is skipped and the rest are still checked, so one run reports as much as it
// can.
bool Compiler::check(const std::string& dir) {
    Diagnostics& d = diagnostics_;
    // A table that cannot be read is reported once; its other checks would only echo that.
    auto load = [&](const char* name, const std::vector<std::string>& columns) {
        return TextTable::load(dir, name, columns, d);
    };
    TextTable skills = load(SkillTable::fileName(), SkillTable::columns());
    if (skills.loaded()) skills_.read(skills, d);
    TextTable spells = load(SpellTable::fileName(), SpellTable::columns());
    if (spells.loaded()) spells_.read(spells, d);
    TextTable followers = load(FollowerTable::fileName(), FollowerTable::columns());
    if (followers.loaded()) followers_.read(followers, skills_, d);
    TextTable weapons = load(WeaponTable::fileName(), WeaponTable::columns());
    if (weapons.loaded()) weapons_.read(weapons, d);
    TextTable items = load(ItemTable::fileName(), ItemTable::columns());
    if (items.loaded()) items_.read(items, d);
    TextTable books = load(BookTable::fileName(), BookTable::columns());
    if (books.loaded()) books_.read(books, skills_, d);
    TextTable tiles = load(TileTable::fileName(), TileTable::columns());
    if (tiles.loaded()) tiles_.read(tiles, d);
    // Needs the items, weapons and books already read, since it adds up their row counts.
    checkEventCodeRoom();
    checkEvents(dir);
    TextTable points = load(MapPointTable::fileName(), MapPointTable::columns());
    if (points.loaded()) mapPoints_.read(points, EventSetTable::COUNT, d);
    checkConfrontations(dir);
    TextTable thumbnails = load(ThumbnailTable::fileName(), ThumbnailTable::columns());
    if (thumbnails.loaded()) thumbnails_.read(thumbnails, tiles_, d);
    // Covers everything reported to this compiler's diagnostics, load failures included, not just
    // the last table.
    return d.ok();
}

void Compiler::checkConfrontations(const std::string& dir) {
    Diagnostics& d = diagnostics_;
    TextTable fights = TextTable::load(dir, ConfrontationTable::fightFile(), ConfrontationTable::fightColumns(), d);
    // Without the fights there is nothing for a team row to name, and each one would be reported
    // as belonging to an unknown fight.
    if (!fights.loaded()) return;
    confrontations_.readFights(fights, d);
    TextTable teams = TextTable::load(dir, ConfrontationTable::teamFile(), ConfrontationTable::teamColumns(), d);
    // Taken from the tables as read, so followers and weapons must come first. Only the sizes that
    // team rows use are filled in.
    fields::Limits limits{.followers = static_cast<int>(followers_.kinds().size()),
                          .weapons = static_cast<int>(weapons_.weapons().size()),
                          .firstRanged = WeaponTable::FIRST_RANGED};
    if (teams.loaded()) confrontations_.readTeams(teams, spells_, limits, d);
}

void Compiler::checkEvents(const std::string& dir) {
    Diagnostics& d = diagnostics_;
    // The catalogue sizes bound the ids that event rows may name; a catalogue added here must be
    // read before this method runs.
    fields::Limits limits{.followers = static_cast<int>(followers_.kinds().size()),
                          .items = static_cast<int>(items_.items().size()),
                          .weapons = static_cast<int>(weapons_.weapons().size()),
                          .firstRanged = WeaponTable::FIRST_RANGED,
                          .books = static_cast<int>(books_.books().size())};
    TextTable kinds = TextTable::load(dir, KindRowTable::fileName(), KindRowTable::columns(), d);
    if (kinds.loaded()) kindRows_.read(kinds, limits, d);
    TextTable bands = TextTable::load(dir, EnemyBandTable::bandFile(), EnemyBandTable::bandColumns(), d);
    // The bands are checked against the number of locations the kind rows gave, so the kind rows
    // are read first.
    if (bands.loaded()) bands_.readBands(bands, limits, kindRows_.locations().size(), d);
    TextTable fixed = TextTable::load(dir, EnemyBandTable::fixedFile(), EnemyBandTable::fixedColumns(), d);
    if (fixed.loaded()) bands_.readFixed(fixed, limits, d);
    TextTable sets = TextTable::load(dir, EventSetTable::fileName(), EventSetTable::columns(), d);
    if (sets.loaded()) eventSets_.read(sets, limits, d);
    // This check compares two tables, so it runs only when both were loaded; otherwise it would
    // repeat the load failure in other words.
    if (sets.loaded() && bands.loaded()) eventSets_.check(bands_, limits, d);
}

void Compiler::checkEventCodeRoom() {
    // The three catalogues share one run of codes, so only their sum matters: 103 rows together
    // still fit, 104 are reported.
    size_t sum = items_.items().size() + weapons_.weapons().size() + books_.books().size();
    if (sum > EVENT_CODE_ROOM)
        diagnostics_.error("items.txt, equipment.txt, books.txt",
                           "together hold " + std::to_string(sum) + " rows; an area's event byte has room for " +
                               std::to_string(EVENT_CODE_ROOM));
}

bool Compiler::write(const std::string& outputDir) {
    // The folder written into is the compiler's own (a link in its place is moved aside,
    // never written through); the folder it is in is taken as named.
    std::filesystem::path out = std::filesystem::path(outputDir).lexically_normal();
    // A path with a trailing slash has an empty last part: "build/data/" becomes "build/data"
    // here, so the folder's name is "data" and the one above it "build".
    if (!out.has_filename()) out = out.parent_path();
    // A bare name such as "data" has no parent, so the current folder is used.
    const std::string above = out.has_parent_path() ? out.parent_path().string() : ".";
    try {
        for (const auto& line : outputs::OutputFolder::make(above, out.filename().string()))
            std::printf("%s\n", line.c_str());
    } catch (const std::runtime_error& e) {
        diagnostics_.error(outputDir, std::string("could not be made: ") + e.what());
        return false;
    }
    // Each later call stands to the left of "&& ok", so every file is still tried after one fails,
    // and a single failure keeps the result false. Swapping the operands would stop the writing at
    // the first failure.
    bool ok = writeFile(out / "skills", skills_.write(), diagnostics_);
    ok = writeFile(out / "spells", spells_.write(), diagnostics_) && ok;
    ok = writeFile(out / "followers", followers_.write(), diagnostics_) && ok;
    ok = writeFile(out / "equipment", weapons_.write(), diagnostics_) && ok;
    ok = writeFile(out / "items", items_.write(), diagnostics_) && ok;
    ok = writeFile(out / "books", books_.write(), diagnostics_) && ok;
    ok = writeFile(out / "tiles", tiles_.write(), diagnostics_) && ok;
    // The event file draws on three tables: the sets, and the kind rows and bands they are written
    // with.
    ok = writeFile(out / "events", eventSets_.write(kindRows_, bands_), diagnostics_) && ok;
    ok = writeFile(out / "mappoints", mapPoints_.write(), diagnostics_) && ok;
    ok = writeFile(out / "confrontations", confrontations_.write(), diagnostics_) && ok;
    ok = writeFile(out / "thumbnails", thumbnails_.write(), diagnostics_) && ok;
    return ok;
}

} // namespace datac
