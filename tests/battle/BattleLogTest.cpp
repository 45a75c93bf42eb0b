// The battle log: headlines, outcome lines, colours and the folded markup.
#include "BattleFixture.h"
#include "skill/BattleLog.h"
#include "skill/Skill.h"
#include "skill/Spell.h"

namespace battle_test {
namespace {

using skill::BattleLog;

// Checks what the battle log stores and how it turns that into markup. The fixture has already
// opened a log, so tests write to it at once: headline calls start an entry, addItem hangs a line
// under the latest one, and getText renders the result. Folding is part of the log's state, so
// toggleExpand changes what the next getText returns.
class BattleLogTest : public BattleTest {};

TEST_F(BattleLogTest, NothingIsKeptWithoutAnOpenLog) {
    // SetUp opened a log, so it has to be closed before the calls below can show that they are
    // ignored.
    BattleLog::endLog();
    auto a = make(player, 0, "A");
    BattleLog::addString("x");
    BattleLog::addEntry(*a, skill::Skill::list[6], nullptr, nullptr);
    BattleLog::addItemMsg("used a potion.");
    BattleLog::addItem("line");
    EXPECT_FALSE(BattleLog::isOpen());
    EXPECT_EQ(BattleLog::getText(), std::vector<std::string>{"<b>Nothing logged yet.</b>"});
    BattleLog::newLog();
    // The log is open but has no headline yet, so the line is dropped and the same placeholder
    // text comes back as for a closed log.
    BattleLog::addItem("no entry to hold it");
    EXPECT_EQ(BattleLog::getText(), std::vector<std::string>{"<b>Nothing logged yet.</b>"});
}

TEST_F(BattleLogTest, HeadlinesNameTargetAndWeaponInColoursOfTheirSide) {
    auto a = make(player, 0, "Ash");
    auto b = make(enemy, 0, "Bog");
    // A null target or weapon leaves out its part of the headline: no "on ..." here, while the
    // next call gives both "on Ash" and "with Fists".
    BattleLog::addEntry(*a, skill::Skill::list[6], nullptr, nullptr);
    BattleLog::addEntry(*b, skill::Skill::list[0], a.get(), Equipment::list[0].get());
    skill::Spell spell;
    spell.name = "Smite";
    BattleLog::addSpell(*player, spell, b.get());
    BattleLog::addSpell(*enemy, spell, nullptr);
    // No deity is passed, yet the title starts with the player's name, which the fixture sets up
    // as Main::player.
    BattleLog::addItemMsg("used a Tonic.");
    const auto& log = *BattleLog::log;
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].title, "Ash uses S6.");
    EXPECT_EQ(log[0].color, 0x00CCFF);
    EXPECT_EQ(log[1].title, "Bog uses S0 on Ash with Fists.");
    EXPECT_EQ(log[1].color, 0xCC00FF);
    EXPECT_EQ(log[2].title, "Ilsa uses Smite on Bog.");
    EXPECT_EQ(log[2].color, 0x00CC00);
    EXPECT_EQ(log[3].title, "Vorth uses Smite.");
    EXPECT_EQ(log[3].color, 0xFF0000);
    EXPECT_EQ(log[4].title, "Ilsa used a Tonic.");
    EXPECT_EQ(log[4].color, 0xFFFF00);
}

TEST_F(BattleLogTest, FoldedAndUnfoldedMarkupWithLinksAtHeadlineIndices) {
    BattleLog::addString("first");
    BattleLog::addItem("a");
    BattleLog::addItem("b");
    BattleLog::addString("plain", 0x00CC00);
    BattleLog::addString("third");
    BattleLog::addItem("c");
    std::vector<std::pair<int, int>> links;
    // Receives the entry's index and the line its headline landed on. Entry 1 has no lines beneath
    // it, so it gets neither a fold mark nor a link.
    auto collect = [&](int e, int l) { links.emplace_back(e, l); };

    auto lines = BattleLog::getText(collect);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "<b><font color='#FFE981'>[+] </font><font color='#FFAA00'>first</font></b>");
    EXPECT_EQ(lines[1], "<b><font color='#00CC00'>plain</font></b>");
    EXPECT_EQ(links, (std::vector<std::pair<int, int>>{{0, 0}, {2, 2}}));

    BattleLog::toggleExpand(0);
    BattleLog::toggleExpand(7); // outside the log: nothing
    links.clear();
    lines = BattleLog::getText(collect);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "<b><font color='#FFE981'>[-] </font><font color='#FFAA00'>first</font></b>");
    EXPECT_EQ(lines[1], "      a");
    EXPECT_EQ(lines[2], "      b");
    EXPECT_EQ(links, (std::vector<std::pair<int, int>>{{0, 0}, {2, 4}}));

    BattleLog::toggleExpand(0);
    EXPECT_EQ(BattleLog::getText().size(), 3u);
}

TEST_F(BattleLogTest, NamesTypedByThePlayerShowAsTyped) {
    // The name holds <, > and &. Escaping & last would turn &lt; into &amp;lt;, which the exact
    // strings below would catch.
    auto a = make(player, 0, "<b>Zap</b> & Co");
    BattleLog::addEntry(*a, skill::Skill::list[6], nullptr, nullptr);
    // Puts the same name into an outcome line, since those must be escaped as well as headlines.
    BattleLog::addItem(a->name + " is stunned.");
    BattleLog::toggleExpand(0);
    const auto lines = BattleLog::getText();
    EXPECT_EQ(lines[0], "<b><font color='#FFE981'>[-] </font><font color='#00CCFF'>"
                        "&lt;b&gt;Zap&lt;/b&gt; &amp; Co uses S6.</font></b>");
    EXPECT_EQ(lines[1], "      &lt;b&gt;Zap&lt;/b&gt; &amp; Co is stunned.");
    EXPECT_EQ(BattleLog::log->front().title, "<b>Zap</b> & Co uses S6."); // stored as typed
}

} // namespace
} // namespace battle_test
