/*
 * Checks the binary records of weapons, items and books, the rules for who may learn a book, and
 * the layered look of custom followers. Record tests fill an object, write it to a byte array,
 * rewind the array and read it back, so the layout is pinned from both sides. The book tests build
 * followers on kinds placed in the fixture's table. The appearance tests steer picture cells
 * through shared values in Main and reset them at the end. The last test replaces the fixture's
 * rows with catalogues loaded from files and is skipped when one is absent.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "CoreFixture.h"
#include "draw/FollowerPicture.h"
#include "kit/BitmapData.h"
#include "kit/Shape.h"
#include "model/Book.h"
#include "model/CustomFollower.h"
#include "model/Item.h"
#include "shell/Main.h"

using namespace core_test;

namespace {

class CatalogueTest : public CoreTest {};

TEST_F(CatalogueTest, WeaponRecords) {
    Equipment w;
    w.name = "Longbow";
    w.desc = "Far.";
    w.type = 4;
    w.range = 5;
    w.recharge = 6;
    w.stun = 1;
    w.ranged = true;
    w.damage = 1.1;
    w.projectile = 3;
    w.cost = -200;
    kit::ByteArray b;
    w.write(b);
    // The 27 bytes are 11 bytes of text plus 16 fixed ones, which include a 2-byte length before
    // each of the two texts.
    EXPECT_EQ(b.length(), 16u + 7 + 4);
    b.setPosition(0);
    auto r = Equipment::read(b, 9);
    EXPECT_EQ(r->id, 9);
    EXPECT_TRUE(r->ranged);
    EXPECT_EQ(r->damage, static_cast<double>(1.1f));  // passes through a 32-bit float
    EXPECT_EQ(std::vector<int>({r->type, r->range, r->recharge, r->stun, r->projectile, r->cost}),
              std::vector<int>({4, 5, 6, 1, 3, -200}));

    // The flag stands after both texts with their lengths and four more bytes: 2 + 7 + 2 + 4 + 4 =
    // 19.
    const size_t rangedAt = 2 + 7 + 2 + 4 + 4;
    // A flag byte that is merely non-zero does not count as ranged: 2 and 0xFF read as false, and
    // writing the record again stores 0 in that place.
    for (int stored : {2, 0xFF}) {
        kit::ByteArray odd = b;
        odd[rangedAt] = static_cast<uint8_t>(stored);
        odd.setPosition(0);
        auto m = Equipment::read(odd, 0);
        EXPECT_FALSE(m->ranged);
        kit::ByteArray again;
        m->write(again);
        EXPECT_EQ(again[rangedAt], 0);
    }
    kit::ByteArray empty;
    // Loading replaces the list even when there is no record to read, so the fixture's 22 weapons
    // are gone.
    Equipment::init(empty);
    EXPECT_TRUE(Equipment::list.empty());
}

TEST_F(CatalogueTest, ItemRecords) {
    // The numbers after the texts are signed: 0xFF gives target -1, and 0x80 0x00 gives the lowest
    // 16-bit cost, -32768.
    kit::ByteArray b = bytesOf({0, 3, 'Y', 'e', 'w', 0, 0, 0xFF, 0x80, 0x00});
    Item it = Item::read(b, 4);
    EXPECT_EQ(it.name, "Yew");
    EXPECT_EQ(it.target, -1);
    EXPECT_EQ(it.cost, -32768);
    EXPECT_EQ(it.toString(), "Yew");
    kit::ByteArray out;
    it.write(out);
    EXPECT_EQ(out.bytes(), b.bytes());

    // The same record without its last byte ends in the middle of the cost, which must throw
    // rather than load a partial value.
    kit::ByteArray cut = bytesOf({0, 3, 'Y', 'e', 'w', 0, 0, 0xFF, 0x80});
    EXPECT_THROW(Item::init(cut), kit::EOFError);
    Item unknown;
    unknown.id = 31;
    EXPECT_FALSE(unknown.use(nullptr));  // no use function beyond id 30
}

TEST_F(CatalogueTest, BookRecordsAndDescription) {
    kit::ByteArray b;
    for (int i = 0; i < 3; ++i) {
        Book k;
        k.name = "Tome " + std::to_string(i);
        k.skill = FIREBALL;
        // This mask has 21 set bits, so it comes back whole only if the record stores more than 16
        // bits for it.
        k.types = 0x1FFFFF;
        k.cost = 100 * i;
        k.write(b);
    }
    b.setPosition(0);
    Book::init(b);
    ASSERT_EQ(Book::list.size(), 3u);
    // The loop above sets no id; it comes from the record's position in the data.
    EXPECT_EQ(Book::list[2].id, 2);
    EXPECT_EQ(Book::list[2].cost, 200);
    EXPECT_EQ(Book::list[1].types, 0x1FFFFF);
    EXPECT_EQ(Book::list[0].getDesc(), "Teaches a follower Fireball.");
}

TEST_F(CatalogueTest, WhoMayLearnABook) {
    struct Case {
        const char* what;
        int mask;
        std::vector<int> kindTypes;
        std::vector<int> kindSkills;
        int power, mp;
        bool warrior;
        bool learns;
    };
    const std::vector<int> plain = {STRIKE, SHOOT, EVADE, REFLECT};
    // 0x1FFFFF sets bits 0 to 20. 0x1E0004 keeps bits 17 to 20 but has just bit 2 below them, so
    // the follower needs type 2 among its own types or its skills' types. 0x3FFFF keeps bits 0 to
    // 17 and drops 18 to 20, which admits the warrior of power 0 and refuses the other two rows.
    // In kindTypes, -1 means no second type.
    const Case cases[] = {
        {"open to all", 0x1FFFFF, {0, -1}, plain, 0, 0, false, true},
        {"arcane short of mana", 0x1FFFFF, {0, -1}, plain, 1, 2, false, false},
        {"arcane with mana", 0x1FFFFF, {0, -1}, plain, 1, 3, false, true},
        {"type 2 by own type", 0x1E0004, {2, -1}, plain, 0, 0, false, true},
        {"type 2 by second type", 0x1E0004, {5, 2}, plain, 0, 0, false, true},
        {"type 2 missing", 0x1E0004, {5, 6}, plain, 0, 0, false, false},
        {"type 2 through a skill", 0x1E0004, {5, 6}, {STRIKE, FAR_SIGHT, EVADE, REFLECT}, 0, 0, false, true},
        {"weapon-typed skills never match", 0x1E0004, {5, 6}, {SHOOT, SHOOT, SHOOT, SHOOT}, 0, 0, false, false},
        {"martial warriors only: warrior", 0x3FFFF, {0, -1}, plain, 0, 0, true, true},
        {"martial warriors only: non-warrior", 0x3FFFF, {0, -1}, plain, 0, 0, false, false},
        {"martial warriors only: divine warrior", 0x3FFFF, {0, -1}, plain, 2, 0, true, false},
    };
    Book book;
    // An arcane follower must be able to pay for the skill, so 2 mana is refused and 3 accepted,
    // while a follower of power 0 learns it with no mana.
    book.skill = FIREBALL;  // mana 3
    for (const Case& c : cases) {
        auto k = kind(3, c.kindSkills, 10, c.mp, 8, 4, 1, c.power);
        k->types = c.kindTypes;
        k->warrior = c.warrior;
        book.types = c.mask;
        Follower f(deity(), k, 0);
        EXPECT_EQ(book.canLearn(f), c.learns) << c.what;
    }
    // A follower that already knows the skill is refused even under the open mask, and an empty
    // skill list matches no type.
    Follower has(deity(), kind(3, {FIREBALL}), 0);
    book.types = 0x1FFFFF;
    EXPECT_FALSE(book.canLearn(has));
    EXPECT_FALSE(book.hasSkillType({}));
}

TEST_F(CatalogueTest, RestrictionText) {
    struct Case { int mask; const char* text; };
    // The rows with a text have bits 0 to 16 all set, and bits 17 to 20 pick the words. The last
    // mask also limits the type, so no text comes back; nullptr marks that case.
    const Case cases[] = {
        {0x1FFFFF, "All"},
        {0x1FFFF | (1 << 17), "Martial/Humanoid"},
        {0x1FFFF | (3 << 18) | (1 << 20), "Non-Martial"},
        {0x1FFFF | (1 << 17) | (1 << 19) | (1 << 20), "Martial/Divine"},
        {0x1FFFF | (1 << 18) | (1 << 20), "Arcane"},
        {0x1FFFF | (7 << 17), "Humanoid"},
        {0x1E0004, nullptr},
    };
    for (const Case& c : cases) {
        Book b;
        b.types = c.mask;
        auto text = b.getRestriction();
        if (c.text) EXPECT_EQ(text, std::string(c.text)) << std::hex << c.mask;
        else EXPECT_FALSE(text.has_value());
    }
}

TEST_F(CatalogueTest, TeachingABookReplacesTheSlot) {
    Follower f(deity(), kind(3, {STRIKE}), 14);
    f.skills = f.orig_skills = {4, 9, 12};
    // Counts are indexed by book id, so using book 1 lowers the second entry from 2 to 1.
    Main::book_list = {0, 2};
    Book b;
    b.id = 1;
    b.skill = 20;
    b.use(f, 1);
    // The slot changes in both lists. orig_skills holds the follower's own skills, so updating
    // skills alone would leave the two out of step.
    EXPECT_EQ(f.skills, (std::vector<int>{4, 20, 12}));
    EXPECT_EQ(f.orig_skills, f.skills);
    EXPECT_EQ(Main::book_list[1], 1);
    b.use(f, 3);  // the slot past the end appends
    EXPECT_EQ(f.skills.size(), 4u);
    // The taught skill stays through level changes.
    f.updateLevel();
    EXPECT_EQ(f.skills[1], 20);
}

// ---- designed-kind appearance ----

TEST_F(CatalogueTest, AppearanceLayers) {
    // Custom cells are counted from this base. The drawing list is made of x, y, cell triples, so
    // the plain figure below is cells 0 and 4 of the custom range.
    Main::CUSTOM_FOLLOWER_ST = 1000;
    CustomFollower plain;
    EXPECT_EQ(plain.getLayerName(1), "Human M");
    EXPECT_EQ(plain.getLayerName(0), "None");
    EXPECT_EQ(plain.getLayerImage(0), -1);
    std::vector<double> list;
    plain.draw(2, 3, list);
    EXPECT_EQ(list, (std::vector<double>{2, 3, 1000, 2, 3, 1004}));
    EXPECT_EQ(CustomFollower::_getLayerImage(2, 0), -1);

    CustomFollower c;
    c.setLayer(8, 10);
    // An option takes five bits, and layer 8 starts at bit 10 of top: 10 * 1024 = 10240. Its cell,
    // 1127, is the last of the 128 custom cells.
    EXPECT_EQ(c.top, 10240);
    EXPECT_EQ(c.getLayerImage(8), 1127);
    EXPECT_EQ(c.getLayerName(8), "Spark");
    c.setLayer(1, 5);
    // 40 does not fit in five bits and keeps its low part, 40 - 32 = 8. Layer 1 must stay as it
    // was set.
    c.setLayer(3, 40);
    EXPECT_EQ(c.getLayer(3), 8);
    EXPECT_EQ(c.getLayer(1), 5);
    EXPECT_EQ(CustomFollower::nOptions(1), 18);
    EXPECT_EQ(CustomFollower::nOptions(7), 26);
    EXPECT_EQ(CustomFollower::length(), 128);

    // Races 3 and 10 start with cell 1000 while 4 and 9 do not, which tests both edges of the
    // range that uses another first cell.
    for (int race : {3, 4, 9, 10}) {
        CustomFollower r;
        r.setLayer(1, race);
        std::vector<double> l;
        r.draw(0, 0, l);
        EXPECT_EQ(l[2] == 1000, race < 4 || race > 9) << race;
    }
    // The mirrored picture is the picture flipped left to right, cell for cell
    // (on the real sheet, cut with every cell whole).
    const int autoTileSt = Main::AUTO_TILE_ST;
    // The sheet is cut again after both start values change, and once more after they are put
    // back, because core is shared and has to match the values in use.
    Main::AUTO_TILE_ST = 1 << 20;
    Main::CUSTOM_FOLLOWER_ST = 100;
    Main::core = Main::cutCore(Main::getCore());
    kit::Shape straight, mirrored;
    std::vector<double> cells;
    c.draw(0, 0, cells);
    Main::drawCore(straight.graphics(), cells);
    FollowerPicture::drawRev(mirrored.graphics(), c, 0, 0);
    kit::BitmapData a(32, 32, true, 0), m(32, 32, true, 0);
    a.draw(straight);
    m.draw(mirrored);
    // Two blank pictures would also pass the comparison, so painted pixels are counted to prove
    // that something was drawn.
    int painted = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            ASSERT_EQ(a.getPixel32(x, y), m.getPixel32(31 - x, y)) << x << "," << y;
            painted += (a.getPixel32(x, y) >> 24) != 0;
        }
    EXPECT_GT(painted, 0);
    Main::AUTO_TILE_ST = autoTileSt;
    Main::CUSTOM_FOLLOWER_ST = 1000;
    Main::core = Main::cutCore(Main::getCore());

    EXPECT_EQ(CustomFollower(5, 7).toString(), "5;7");
    EXPECT_EQ(CustomFollower(-5, 7).toString(), "-5;7");
    kit::ByteArray b;
    c.write(b);
    // Nine layers of five bits need 45 bits, which is why the look is stored as two 32-bit
    // numbers.
    EXPECT_EQ(b.length(), 8u);
    b.setPosition(0);
    EXPECT_TRUE(CustomFollower::read(b).equals(c));
    Main::CUSTOM_FOLLOWER_ST = 0;
}

TEST_F(CatalogueTest, OptionsPastTheEndStillNameACell) {
    Main::CUSTOM_FOLLOWER_ST = 1000;
    // 31 is the highest option five bits can hold, yet layers 1 and 7 have 18 and 26 options. A
    // stored value past the end must still give a cell inside the custom range and a name.
    for (int layer = 0; layer < 9; ++layer) {
        int cell = CustomFollower::_getLayerImage(layer, 31);
        EXPECT_GE(cell, 1001);
        EXPECT_LT(cell, 1000 + CustomFollower::length());
        EXPECT_FALSE(CustomFollower::_getLayerName(layer, 31).empty());
    }
    Main::CUSTOM_FOLLOWER_ST = 0;
}

// The real catalogues, when the build has compiled them into the run folder.
TEST_F(CatalogueTest, CompiledCataloguesLoad) {
    auto load = [](const char* path) -> std::optional<kit::ByteArray> {
        FILE* f = std::fopen(path, "rb");
        if (!f) return std::nullopt;
        std::vector<uint8_t> bytes;
        // An int keeps EOF distinct from a data byte of 0xFF; the cast to a byte comes after the
        // test.
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
        return kit::ByteArray(std::move(bytes));
    };
    auto skills = load("data/skills"), kinds = load("data/followers"), weapons = load("data/equipment"),
         items = load("data/items"), books = load("data/books");
    // One absent file skips the test before any of the fixture's lists has been replaced.
    if (!skills || !kinds || !weapons || !items || !books) GTEST_SKIP() << "catalogues not built";
    skill::Skill::init(*skills);
    FollowerType::init(*kinds);
    Equipment::init(*weapons);
    Item::init(*items);
    Book::init(*books);
    EXPECT_EQ(FollowerType::list.size(), static_cast<size_t>(FollowerType::TOTAL));
    EXPECT_GE(Equipment::list.size(), 22u);
    EXPECT_FALSE(Equipment::list[0]->ranged);
    EXPECT_TRUE(Equipment::list[21]->ranged);
    // Use functions end at id 30, so ids 0 to 30 leave room for at most 31 items.
    EXPECT_LE(Item::list.size(), 31u);
    for (const auto& k : FollowerType::list) {
        // Level 20 puts the grown values to the test and not just the stored row.
        Follower f(deity(), k, 20);
        EXPECT_GT(f.max_hp(), 0) << k->name;
        for (double g : k->statGrades().corners()) EXPECT_TRUE(std::isfinite(g)) << k->name;
    }
}

}  // namespace
