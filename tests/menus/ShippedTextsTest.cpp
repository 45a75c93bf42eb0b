// Every description the game ships shows whole wherever a window shows it: the real
// catalogues, laid out by the real windows, and every drawn line measured by the
// font's own glyph cells against the window's box. A text cut off mid-word, or a line
// that runs out of its window or over another line, fails with the window named.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "MenuFixture.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "ui/Text.h"
#include "ui/TextLines.h"
#include "ui/followers/FollowerTypeInfo.h"
#include "ui/followers/ShowTypeSkills.h"
#include "ui/items/BookInfo.h"
#include "ui/items/EquipmentInfo.h"
#include "ui/items/ItemInfo.h"
#include "ui/items/ItemPopup.h"
#include "ui/lab/SelectSkill.h"
#include "ui/shop/BuyMenu.h"
#include "ui/spells/SpellInfo.h"
#include "world/PlaceItem.h"

namespace {

struct Catalogue {
    const char* file;
    void (*init)(kit::ByteArray&);
};
const Catalogue kCatalogues[] = {
    {"data/skills", &skill::Skill::init},  {"data/spells", &skill::Spell::init}, {"data/followers", &FollowerType::init},
    {"data/equipment", &Equipment::init}, {"data/items", &Item::init},         {"data/books", &Book::init},
};

constexpr double UNBOUNDED = std::numeric_limits<double>::infinity();

// One line of text as a window draws it: its characters and its box in the window.
struct DrawnLine {
    std::string text;
    double left, top, right, bottom;
};

// The characters of a line, blanks between glyphs put back from the glyphs' cells.
std::string drawnText(const ui::Text& t) {
    const auto& g = t.glyphs();
    std::string s;
    if (g.empty()) return s;
    for (size_t k = 0; k + 2 < g.size(); k += 3) {
        auto column = static_cast<size_t>(std::lround((g[k] - g[0]) / ui::Text::FONT_HT));
        s.resize(column, ' ');
        s += static_cast<char>(static_cast<int>(g[k + 2]) + 33);
    }
    return s;
}

// Every line of text below the window, in display order, with its glyph cells mapped
// into the window's coordinates.
void collect(const kit::DisplayObjectContainer& c, const kit::DisplayObject& window, std::vector<DrawnLine>& out) {
    for (int i = 0; i < c.numChildren(); ++i) {
        const kit::DisplayObject* child = c.getChildAt(i);
        if (const auto* t = dynamic_cast<const ui::Text*>(child); t && !t->glyphs().empty()) {
            const auto& g = t->glyphs();
            const double cell = ui::Text::FONT_HT;
            DrawnLine line{drawnText(*t), UNBOUNDED, UNBOUNDED, -UNBOUNDED, -UNBOUNDED};
            for (size_t k = 0; k + 2 < g.size(); k += 3)
                for (double dx : {-0.5, cell - 0.5})
                    for (double dy : {-0.5, cell - 0.5}) {
                        auto p = window.globalToLocal(t->localToGlobal({g[k] + dx, g[k + 1] + dy}));
                        line.left = std::min(line.left, p.x);
                        line.right = std::max(line.right, p.x);
                        line.top = std::min(line.top, p.y);
                        line.bottom = std::max(line.bottom, p.y);
                    }
            out.push_back(line);
        }
        if (const auto* inner = dynamic_cast<const kit::DisplayObjectContainer*>(child)) collect(*inner, window, out);
    }
}

bool overlap(const DrawnLine& a, const DrawnLine& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

constexpr double EDGE = 0.01;  // rounding of the transforms

// Expects `text` drawn whole in the window, as consecutive lines, each inside the
// window's box (width by height) and clear of every other line of text; reports once.
void expectShownWhole(const kit::DisplayObject& window, double width, double height, const std::string& text,
                      const std::string& where) {
    std::vector<DrawnLine> lines;
    if (const auto* c = dynamic_cast<const kit::DisplayObjectContainer*>(&window)) collect(*c, window, lines);
    for (size_t first = 0; first < lines.size(); ++first) {
        std::string joined;
        size_t last = first;
        for (; last < lines.size() && joined.size() < text.size(); ++last)
            joined += (last == first ? "" : " ") + lines[last].text;
        if (joined != text) continue;
        std::ostringstream problems;
        for (size_t i = first; i < last; ++i) {
            const DrawnLine& l = lines[i];
            if (l.left < -EDGE || l.top < -EDGE || l.right > width + EDGE || l.bottom > height + EDGE)
                problems << "\n  \"" << l.text << "\" spans (" << l.left << ", " << l.top << ") to (" << l.right
                         << ", " << l.bottom << "), out of the window's " << width << " by " << height;
            for (size_t j = 0; j < lines.size(); ++j)
                if ((j < first || j >= last) && overlap(l, lines[j]))
                    problems << "\n  \"" << l.text << "\" runs over \"" << lines[j].text << "\"";
        }
        if (!problems.str().empty()) ADD_FAILURE() << where << " draws \"" << text << "\" badly:" << problems.str();
        return;
    }
    std::ostringstream shown;
    for (const auto& l : lines)
        if (!l.text.empty() && text.compare(0, l.text.size(), l.text) == 0) shown << " \"" << l.text << "\"";
    ADD_FAILURE() << where << " cuts off \"" << text << "\"; it begins at:" << shown.str();
}

void expectShownWhole(const ui::Window& w, const std::string& text, const std::string& where) {
    expectShownWhole(w, w.winWidth(), w.winHeight(), text, where);
}

// A list scrolls its content under the window's bars: its lines are measured in the
// content, within the window's width, at any height.
void expectListed(const ui::DragScrollWindow& w, const std::string& text, const std::string& where) {
    expectShownWhole(w.content(), w.winWidth(), UNBOUNDED, text, where);
}

// The found box and the placing box type their text out; it is read once typed.
void typeOut(ui::DialogBox& box) {
    while (box.typing()) box.nextChar(false);
}

std::string noBlanks(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

// The heading a typed box opens with ("Found a ...!", "Click to place a ..."), every
// coloured stretch of it, on its first `lines` lines and inside the box's width.
void expectHeading(ui::DialogBox& box, const std::string& heading, int lines, const std::string& where) {
    std::string got;
    for (int i = 0; i < lines; ++i) {
        std::vector<DrawnLine> parts;
        collect(box.lineSprite(i), box, parts);
        for (const auto& p : parts) {
            got += noBlanks(p.text);
            if (p.right > box.winWidth() + EDGE)
                ADD_FAILURE() << where << ": \"" << p.text << "\" runs past the box's edge to " << p.right;
        }
    }
    EXPECT_EQ(got, noBlanks(heading)) << where;
}

// The found box's heading of one thing so named: "Found a Rope!", "Found an Apple!", and
// with no article for a name of several things, "Found Bones!".
std::string foundOne(const std::string& name) {
    return "Found " + (ui::TextLines::isPlural(name) ? "" : ui::TextLines::article(name) + " ") + name + "!";
}

class ShippedTexts : public menus_test::MenuTest {
protected:
    static inline std::map<std::string, std::vector<uint8_t>> files;
    std::vector<Item> items;
    std::vector<Book> books;

    static void SetUpTestSuite() {
        for (const auto& c : kCatalogues) {
            std::ifstream in(c.file, std::ios::binary);
            if (in) files[c.file] = std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
        }
    }
    void SetUp() override {
        MenuTest::SetUp();
        ASSERT_EQ(files.size(), std::size(kCatalogues)) << "the run folder's catalogues were not built";
        // The item and book lists are not the core fixture's; they go back as they were.
        items = Item::list;
        books = Book::list;
        for (const auto& c : kCatalogues) {
            kit::ByteArray bytes(files[c.file]);
            c.init(bytes);
        }
    }
    void TearDown() override {
        Item::list = items;
        Book::list = books;
        skill::Spell::list.clear();
        MenuTest::TearDown();
    }
    template <class List>
    static std::vector<bool> everything(const List& list) {
        return std::vector<bool>(list.size(), true);
    }
};

TEST_F(ShippedTexts, SkillDescriptionsShowWholeInTheLabAndInEveryKindsSkills) {
    std::set<int> seen;
    ui::SelectSkill lab(*FollowerType::list.at(0), 0, [](int, int) {});
    for (const auto& s : skill::Skill::list) {
        if (s.name == ui::SelectSkill::LEFT_OUT) continue;
        expectListed(lab, s.desc, "the lab's skill list, " + s.name);
        seen.insert(s.id);
    }
    for (const auto& kind : FollowerType::list) {
        ui::ShowTypeSkills window(kind, static_cast<int>(kind->skills.size()));
        for (int id : kind->skills) {
            const skill::Skill& s = skill::Skill::list.at(id);
            expectShownWhole(window, s.desc, kind->name + "'s skills, " + s.name);
            seen.insert(id);
        }
    }
    EXPECT_EQ(seen.size(), skill::Skill::list.size()) << "every skill is shown somewhere";
}

TEST_F(ShippedTexts, SpellDescriptionsShowWholeInTheSpellWindow) {
    ASSERT_FALSE(skill::Spell::list.empty());
    for (const auto& spell : skill::Spell::list) {
        ui::SpellInfo window(spell, nullptr, nullptr);
        expectShownWhole(window, spell.desc, "the spell window, " + spell.name);
    }
}

TEST_F(ShippedTexts, ItemDescriptionsShowWholeInTheirWindowTheShopAndTheBoxes) {
    ui::BuyMenu shop(everything(Item::list), ui::Goods::Items);
    for (const auto& item : Item::list) {
        ui::ItemInfo window(item, [](int32_t, Follower*) { return false; });
        expectShownWhole(window, item.desc, "the item window, " + item.name);
        expectListed(shop, item.desc, "the shop, " + item.name);
        auto found = ui::ItemPopup::createItem(item.id, 1, false);
        typeOut(*found);
        expectHeading(*found, foundOne(item.name), 1, "the found box, " + item.name);
        expectShownWhole(*found, item.desc, "the found box, " + item.name);
        // Chests hold up to three of an item.
        auto three = ui::ItemPopup::createItem(item.id, 3, false);
        typeOut(*three);
        expectHeading(*three, "Found 3 " + item.name + "!", 1, "the found box of three, " + item.name);
    }
    // "Click to place a Torch." on a line; a longer name on a line of its own.
    const std::pair<int, int> placing[] = {{20, 1}, {23, 1}, {24, 2}, {25, 2}};
    for (auto [id, headingLines] : placing) {
        const Item& item = Item::list.at(id);
        ui::PlaceItem box(item.name, item.desc, 0, 0, nullptr);
        typeOut(box);
        expectHeading(box, "Click to place " + ui::TextLines::article(item.name) + " " + item.name + ".", headingLines,
                      "the placing box, " + item.name);
        expectShownWhole(box, item.desc, "the placing box, " + item.name);
    }
}

TEST_F(ShippedTexts, WeaponDescriptionsShowWholeInTheirWindowTheShopAndTheFoundBox) {
    ui::BuyMenu shop(everything(Equipment::list), ui::Goods::Weapons);
    for (const auto& weapon : Equipment::list) {
        ui::EquipmentInfo window(weapon, nullptr);
        expectListed(window, weapon->desc, "the weapon window, " + weapon->name);
        expectListed(shop, weapon->desc, "the shop, " + weapon->name);
        auto found = ui::ItemPopup::createEquipment(weapon->id, 1, false);
        typeOut(*found);
        expectHeading(*found, foundOne(weapon->name), 1, "the found box, " + weapon->name);
        expectShownWhole(*found, weapon->desc, "the found box, " + weapon->name);
    }
}

TEST_F(ShippedTexts, BookDescriptionsShowWholeInTheirWindowTheShopAndTheFoundBox) {
    ui::BuyMenu shop(everything(Book::list), ui::Goods::Books);
    for (const auto& book : Book::list) {
        ui::BookInfo window(book, ui::BookMode::View);
        expectShownWhole(window, book.getDesc(), "the book window, " + book.name);
        expectListed(shop, book.getDesc(), "the shop, " + book.name);
        auto found = ui::ItemPopup::createBook(book.id, 1, false);
        typeOut(*found);
        expectHeading(*found, foundOne(book.name), 1, "the found box, " + book.name);
        expectShownWhole(*found, book.getDesc(), "the found box, " + book.name);
    }
}

TEST_F(ShippedTexts, KindDescriptionsShowWholeOnTheirPages) {
    for (const auto& kind : FollowerType::list) {
        ui::FollowerTypeInfo pages(kind->id);
        expectShownWhole(pages, kind->desc, "the bestiary, " + kind->name);
    }
}

TEST_F(ShippedTexts, ADescriptionTooLongForItsWindowIsCaught) {
    Item& apple = Item::list.at(0);
    apple.desc = "A crisp red apple. Restores a little health to one follower.";
    ui::ItemInfo window(apple, [](int32_t, Follower*) { return false; });
    EXPECT_NONFATAL_FAILURE(expectShownWhole(window, apple.desc, "the item window"),
                            "the item window cuts off \"A crisp red apple.");
    auto kind = FollowerType::list.at(0);
    kind->desc += " " + kind->desc;  // past the seven lines of the page
    ui::FollowerTypeInfo pages(kind->id);
    EXPECT_NONFATAL_FAILURE(expectShownWhole(pages, kind->desc, "the bestiary"), "out of the window's 280 by 177");
}

}  // namespace
