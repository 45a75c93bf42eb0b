/*
 * Checks the binary save records of followers and deities, both byte by byte and by round trip.
 * Records come from two sources: the real writers, whose output is rewound, read back and
 * compared, and hand-built arrays that pin the layouts from version 12 on. Damaged copies of a
 * valid record then show which errors the readers raise. Follower::read takes its layout from the
 * static Follower::saveVer, so a test must set that before reading an older record, while
 * Deity::read is given the version as an argument.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "model/RecordError.h"
#include "skill/Spell.h"

using namespace core_test;

namespace {

class RecordTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Three blank spells give a deity record three spell-level bytes, which the offsets in the
        // deity tests rely on.
        skill::Spell::list.assign(3, skill::Spell());
        owner = deity(FollowerType::NEUTRAL, 20);
    }
    void TearDown() override {
        skill::Spell::list.clear();
        CoreTest::TearDown();
    }

    kit::ByteArray writeOf(const Follower& f) {
        kit::ByteArray b;
        f.write(b);
        // Rewound so that the result can go straight to a reader, which starts at the current
        // position.
        b.setPosition(0);
        return b;
    }

    // A kind-5 record with the given version's layout: name "", exp, one skill.
    kit::ByteArray handMade(int version, std::vector<int> bonusBytes) {
        kit::ByteArray b;
        b.writeUTF("Pell");
        b.writeShort(5);
        // Version 15 stores current hit points and mana; an older record goes straight from the
        // kind to the weapon lists.
        if (version >= 15) {
            b.writeDouble(3.5);
            b.writeByte(2);
        }
        // A list of n weapons starts with the byte -(n + 1): two weapons give -3, stored as 0xFD.
        // The indexes follow, then the selected position.
        for (int v : {0xFD, 0x00, static_cast<int>(SWORD), 0x01}) b.writeByte(v);  // melee [0, sword], selection 1
        // A first byte that is not negative marks the older form, a two-byte index of a single
        // weapon without count or selection.
        for (int v : {0x00, 0x07}) b.writeByte(v);               // ranged, older form: weapon 7
        // The level itself is not stored: the reader works it out from the experience, and what is
        // needed to leave level 8 makes it 9.
        b.writeInt(FollowerType::list[5]->experienceToNextLevel(8, owner.get()));  // level 9
        for (int v : bonusBytes) b.writeByte(v);
        // Two skills are stored although level 9 has three slots, so the reader has to fill the
        // third.
        b.writeByte(2);
        b.writeShort(SHOOT);
        b.writeShort(STRIKE);
        b.writeByte(11);
        b.setPosition(0);
        return b;
    }

    Deity::Ptr owner;
};

TEST_F(RecordTest, FollowerRoundTripsAtVersion15) {
    Follower f(owner, kind(5, {STRIKE, SHOOT, EVADE, FIREBALL}, 12, 0), 9, SWORD, BOW);
    f.name = "Pell";
    f.set_hp(3.25);
    f.add_hp = 7;
    f.add_def = -3;
    f.skills_enabled = 13;
    f.updateLevel();
    // Set again after updateLevel, so that the record holds 3.25 whatever the update did to the
    // hit points.
    f.set_hp(3.25);
    kit::ByteArray b = writeOf(f);
    auto back = Follower::read(b, owner);
    // Nothing left over means the reader took exactly the bytes the writer produced; a field of
    // the wrong width would show here.
    EXPECT_EQ(b.bytesAvailable(), 0u);
    EXPECT_TRUE(back->equals(f));
    EXPECT_EQ(back->skills, f.skills);
    EXPECT_EQ(back->skills_enabled, 13);
    EXPECT_EQ(back->owner, owner);
}

TEST_F(RecordTest, AFollowerTurnedIntoASheepIsSavedWithItsOwnSkills) {
    Follower f(owner, kind(5, {SHOOT, STRIKE, EVADE, BLOCK}, 12, 0), 19, SWORD, BOW);
    const std::vector<int32_t> own = f.skills;
    const int32_t reach = f.getRange();
    // The plain record stores the follower's own kind and skills, not the sheep's, so the
    // transformation does not outlive the save.
    f.setType(FollowerType::list[FollowerType::SHEEP]);  // as a drawn battle leaves it
    kit::ByteArray b = writeOf(f);
    auto back = Follower::read(b, owner);
    EXPECT_EQ(back->type, FollowerType::list[5]);
    EXPECT_EQ(back->skills, own);
    EXPECT_EQ(back->getRange(), reach);  // it shoots again
}

TEST_F(RecordTest, NameLikeTheKindIsWrittenEmpty) {
    // The follower is still named after its kind. Such a name is stored as a zero length, two zero
    // bytes, and the reader puts the kind's name back.
    Follower f(owner, FollowerType::list[5], 0);
    kit::ByteArray b = writeOf(f);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 0);
    EXPECT_EQ(Follower::read(b, owner)->name, "Kind5");
}

TEST_F(RecordTest, WeaponListBytes) {
    Follower f(owner, FollowerType::list[5], 0, SWORD);
    f.ranged.clear();
    f.sel_ranged = 0;
    kit::ByteArray b = writeOf(f);
    // name (2), kind (2), hp (8), mp (1), then the melee list.
    std::vector<uint8_t> melee(b.bytes().begin() + 13, b.bytes().begin() + 17);
    // -3 for two weapons, indexes 0 and 5, then selection 1.
    EXPECT_EQ(melee, (std::vector<uint8_t>{0xFD, 0x00, 0x05, 0x01}));
    // An empty list is -1, by the same -(n + 1) rule.
    EXPECT_EQ(b[17], 0xFF);
    EXPECT_EQ(b[18], 0x00);

    // Seven weapons here and one more below make eight: -(8 + 1) = -9, which is 0xF7.
    for (int i = 13; i < 20; ++i) f.addRangedWeapon(Equipment::list[i]);
    f.addRangedWeapon(Equipment::list[12]);
    kit::ByteArray full = writeOf(f);
    EXPECT_EQ(full[17], 0xF7);  // eight weapons: the longest current form
    auto back = Follower::read(full, owner);
    EXPECT_EQ(back->ranged, f.ranged);
}

TEST_F(RecordTest, HandMadeOlderVersionsReadToTheirValues) {
    struct Case { int version; std::vector<int> bonus; int add_hp, add_mp, add_skl, add_def; };
    // Gives the four record bytes of a float, the form in which version 12 stores its bonuses.
    auto f32 = [](float x) {
        kit::ByteArray t;
        t.writeFloat(x);
        return std::vector<int>(t.bytes().begin(), t.bytes().end());
    };
    std::vector<int> v12;
    // The floats 0.35, 1.0 and -0.5 are expected back as 7, 20 and -10, 20 times as much, and the
    // mana bonus 0.025 as 1, 40 times as much.
    for (float x : {0.35f, 0.025f, 1.0f, -0.5f}) for (int byte : f32(x)) v12.push_back(byte);
    // From version 13 on the bonuses are signed shorts, so 0xFF 0xF6 is -10.
    const Case cases[] = {
        {12, v12, 7, 1, 20, -10},
        {13, {0, 7, 0, 1, 0, 20, 0xFF, 0xF6}, 7, 1, 20, -10},
        {14, {0, 7, 0, 1, 0, 20, 0xFF, 0xF6}, 7, 1, 20, -10},
        {15, {0, 7, 0, 1, 0, 20, 0xFF, 0xF6}, 7, 1, 20, -10},
    };
    // The kind's third skill, EVADE, is the one the reader must add to the two stored skills,
    // whose own order, SHOOT before STRIKE, has to survive.
    kind(5, {STRIKE, SHOOT, EVADE, FIREBALL}, 12, 4, 8, 4, 1, FollowerType::ARCANE);
    for (const Case& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        Follower::saveVer = c.version;
        kit::ByteArray b = handMade(c.version, c.bonus);
        auto f = Follower::read(b, owner);
        EXPECT_EQ(b.bytesAvailable(), 0u);
        EXPECT_EQ(f->name, "Pell");
        EXPECT_EQ(f->type, FollowerType::list[5]);
        EXPECT_EQ(f->level, 9);
        EXPECT_EQ(f->melee, (std::vector<Equipment::Ptr>{Equipment::list[0], Equipment::list[SWORD]}));
        EXPECT_EQ(f->sel_melee, 1);
        EXPECT_EQ(f->ranged, std::vector<Equipment::Ptr>{Equipment::list[7]});
        EXPECT_EQ(f->sel_ranged, 0);
        EXPECT_EQ(std::vector<int>({f->add_hp, f->add_mp, f->add_skl, f->add_def}),
                  std::vector<int>({c.add_hp, c.add_mp, c.add_skl, c.add_def}));
        // The stored skills come back as its own and grow to the level's three slots.
        EXPECT_EQ(f->orig_skills, (std::vector<int>{SHOOT, STRIKE, EVADE}));
        EXPECT_EQ(f->skills, f->orig_skills);
        // The third slot was not in the record, so its bit, 4, is switched on: 11 | 4 = 15.
        EXPECT_EQ(f->skills_enabled, 11 | 4);
        // With no stored values to go by, an older record comes back at full hit points and mana.
        if (c.version < 15) {
            EXPECT_EQ(f->hp(), f->max_hp());
            EXPECT_EQ(f->mp, f->max_mp);
        } else {
            EXPECT_EQ(f->hp(), 3.5);
            EXPECT_EQ(f->mp, 2);
        }
    }
}

TEST_F(RecordTest, DamagedFollowerRecordsAreRefused) {
    Follower f(owner, FollowerType::list[5], 9, SWORD);
    kit::ByteArray whole = writeOf(f);
    // Each shorter prefix, the empty one included, has to end in EOFError, so the reader may not
    // fill in a default when the bytes run out.
    for (size_t n = 0; n < whole.length(); ++n) {
        kit::ByteArray cut(std::vector<uint8_t>(whole.bytes().begin(), whole.bytes().begin() + n));
        EXPECT_THROW(Follower::read(cut, owner), kit::EOFError) << n;
    }
    // Overwrites bytes in a fresh copy, so the cases do not build on each other. The offset plus
    // the number of bytes must stay inside the record.
    auto patched = [&](size_t at, std::initializer_list<int> bytes) {
        kit::ByteArray b = whole;
        size_t i = at;
        for (int v : bytes) b[i++] = static_cast<uint8_t>(v);
        b.setPosition(0);
        return b;
    };
    // The name equals the kind's and takes two zero bytes, so the kind starts at 2.
    const size_t kindAt = 2;
    // The record ends with the skill count, two bytes per skill and one byte of enabled bits, so
    // the offset is counted back from the end.
    const size_t skillsAt = whole.length() - 1 - 2 * f.skills.size();
    struct Case { const char* what; kit::ByteArray bytes; };
    Case cases[] = {
        {"kind beyond the table", patched(kindAt, {0x01, 0x00})},
        {"negative kind", patched(kindAt, {0xFF, 0xFE})},
        {"skill beyond the catalogue", patched(skillsAt, {0x01, 0x00})},
        {"more than four skills", patched(skillsAt - 1, {9})},
    };
    // The count of 9 has to be refused for its value: too few bytes follow for nine skills, so
    // reading on would run off the end.
    for (Case& c : cases) EXPECT_THROW(Follower::read(c.bytes, owner), RecordError) << c.what;
}

// A weapon outside the catalogue, however stored, is an empty entry that keeps its
// place in the list; the writer stores it as -1, so the record reads back the same.
TEST_F(RecordTest, WeaponsOutsideTheCatalogueStayAsEmptyEntries) {
    // Version 14 has no hit points or mana: bytes 0 to 7 are name and kind, 8 the melee count, 9
    // the first weapon, 10 the second, 11 the selection, and the ranged entry starts at 12.
    const size_t secondMelee = 10, ranged = 12;  // after the name "Pell" and the kind
    struct Case { const char* what; size_t at; std::vector<int> bytes; bool meleeEmpty, rangedEmpty; };
    const Case cases[] = {
        {"index beyond the catalogue", secondMelee, {40}, true, false},
        {"index written as missing", secondMelee, {0xFF}, true, false},
        {"older form beyond the catalogue", ranged, {0x00, 0x99}, false, true},
    };
    for (const Case& c : cases) {
        kit::ByteArray b = handMade(14, {0, 0, 0, 0, 0, 0, 0, 0});
        for (size_t i = 0; i < c.bytes.size(); ++i) b[c.at + i] = static_cast<uint8_t>(c.bytes[i]);
        // The layout is 14 for the hand-made bytes, then goes back to 15 before the rewritten
        // record is read, because writeOf produces the current form.
        Follower::saveVer = 14;
        auto f = Follower::read(b, owner);
        Follower::saveVer = 15;
        EXPECT_EQ(b.bytesAvailable(), 0u) << c.what;
        const std::vector<Equipment::Ptr> melee = {Equipment::list[0], c.meleeEmpty ? nullptr : Equipment::list[SWORD]};
        const std::vector<Equipment::Ptr> rangedList = {c.rangedEmpty ? nullptr : Equipment::list[7]};
        EXPECT_EQ(f->melee, melee) << c.what;
        // The selection still points at position 1, which holds just because an empty entry is
        // kept instead of dropped.
        EXPECT_EQ(f->sel_melee, 1) << c.what;
        EXPECT_EQ(f->ranged, rangedList) << c.what;
        kit::ByteArray again = writeOf(*f);
        const size_t secondMeleeAt15 = 6 + 2 + 9 + 2;  // name, kind, hit points and mana, count and first
        if (c.meleeEmpty) {
            EXPECT_EQ(again[secondMeleeAt15], 0xFF) << c.what;
        }
        auto back = Follower::read(again, owner);
        EXPECT_EQ(back->melee, melee) << c.what;
        EXPECT_EQ(back->ranged, rangedList) << c.what;
    }
}

TEST_F(RecordTest, FullRecordKeepsBattleStateAndTransformation) {
    Follower f(owner, kind(5, {STRIKE, SHOOT, EVADE, FIREBALL}, 12, 3, 8, 4, 1, FollowerType::ARCANE), 9);
    // Unlike the plain record, the full one keeps the sheep form together with the original kind,
    // and the battle counters set below.
    f.setType(FollowerType::list[FollowerType::SHEEP]);
    f.addDamageOverTime(DamageOverTime(3, 0.75));
    f.addDamageOverTime(DamageOverTime(1, 2));
    f.stunned = 2;
    f.hidden = 1;
    f.convert = 0.4;
    f.set_skl(5.5);
    f.nextTurn = 6;
    f.maxNextTurn = 9;
    f.set_hp(2.5);
    kit::ByteArray b;
    f.writeFull(b);
    EXPECT_EQ(f.orig_type, FollowerType::list[5]);  // restored after writing
    b.setPosition(0);
    auto back = Follower::readFull(b, owner);
    EXPECT_EQ(b.bytesAvailable(), 0u);
    EXPECT_EQ(back->type, FollowerType::list[FollowerType::SHEEP]);
    EXPECT_EQ(back->orig_type, FollowerType::list[5]);
    EXPECT_TRUE(Follower::arrayEq2(back->damage_over_time, f.damage_over_time));
    EXPECT_EQ(back->stunned, 2);
    EXPECT_EQ(back->hidden, 1);
    // Exact equality needs the value kept as a double; passed through a float, 0.4 would come back
    // slightly different.
    EXPECT_EQ(back->convert, 0.4);
    EXPECT_EQ(back->skl(), 5.5);
    EXPECT_EQ(back->hp(), 2.5);
    EXPECT_EQ(back->nextTurn, 6);
    EXPECT_EQ(back->maxNextTurn, 9);
}

TEST_F(RecordTest, ManaIsWrittenAsItsLowByte) {
    Follower f(owner, FollowerType::list[5], 0);
    f.mp = 300;
    kit::ByteArray b = writeOf(f);
    // Byte 12 follows name, kind and hit points; 300 - 256 = 44 is what fits in it.
    EXPECT_EQ(b[12], 44);
}

// ---- deity ----

TEST_F(RecordTest, DeityRoundTripsAtVersion15) {
    Deity d(FollowerType::GOOD, 12);
    d.name = "Vessa";
    d.gender = Deity::FEMALE;
    d.mp_deity = 3;
    d.mp_follower = 1;
    d.spell_lvls = {1, 0, 2};
    // Negative entries have to survive, so the stored shorts must be read back as signed.
    d.hotbar1 = {0, -1};
    d.hotbar2 = {2, -4, 0};
    d.setHotbar(false);
    d.mode = Deity::DEFEND;
    d.recharge = 5;
    kit::ByteArray b;
    d.write(b);
    b.setPosition(0);
    auto r = Deity::read(b, 15);
    EXPECT_EQ(b.bytesAvailable(), 0u);
    EXPECT_EQ(r->name, "Vessa");
    EXPECT_EQ(r->gender, Deity::FEMALE);
    EXPECT_EQ(r->exp, d.exp);
    EXPECT_EQ(r->alignment, FollowerType::GOOD);
    EXPECT_EQ(r->level, 12);
    EXPECT_DOUBLE_EQ(r->skl, d.skl);
    EXPECT_EQ(std::vector<int>({r->max_follower, r->max_deity, r->mp_follower, r->mp_deity}),
              std::vector<int>({d.max_follower, d.max_deity, 1, 3}));
    EXPECT_EQ(r->spell_lvls, d.spell_lvls);
    EXPECT_EQ(r->hotbar1, d.hotbar1);
    EXPECT_EQ(r->hotbar2, d.hotbar2);
    // The chosen hotbar, the mode and the recharge were changed above but do not come back: a
    // loaded deity starts on the first hotbar, attacking, with no recharge.
    EXPECT_TRUE(r->isFirstHotbar());
    EXPECT_EQ(r->mode, Deity::ATTACK);
    EXPECT_EQ(r->recharge, 0);
}

TEST_F(RecordTest, StartingDeityRecordBytes) {
    Deity d(FollowerType::NEUTRAL, 5);
    d.name = "";
    d.spell_lvls[0] = 1;
    d.hotbar1 = {0, -1};
    kit::ByteArray b;
    d.write(b);
    // Empty name, gender 2, experience 35 in four bytes, alignment 1, the bytes 8, 7, 8, spell
    // levels 1 0 0, two hotbar shorts behind their count, and a zero count for the second hotbar.
    std::vector<uint8_t> expect = {0, 0, 2, 0, 0, 0, 35, 1, 8, 7, 8, 1, 0, 0, 2, 0, 0, 0xFF, 0xFF, 0};
    EXPECT_EQ(b.bytes(), expect);
}

TEST_F(RecordTest, HandMadeDeityOfVersion14) {
    // "Ro", male, exp 35 (level 5), Evil, max_deity 8, spells 1 0 0, hotbar [0, -1].
    kit::ByteArray b = bytesOf({0, 2, 'R', 'o', 0, 0, 0, 0, 35, 0, 8, 1, 0, 0, 2, 0, 0, 0xFF, 0xFF});
    // The three versions share one layout, so the same bytes are rewound and read once for each.
    for (int version : {12, 13, 14}) {
        Follower::saveVer = version;
        b.setPosition(0);
        auto d = Deity::read(b, version);
        EXPECT_EQ(b.bytesAvailable(), 0u);
        EXPECT_EQ(d->name, "Ro");
        EXPECT_EQ(d->level, 5);
        EXPECT_EQ(d->max_deity, 8);
        // This layout stores max_deity but not max_follower, so the 7 is worked out on reading.
        EXPECT_EQ(d->max_follower, 7);
        EXPECT_TRUE(d->hasFullMana());
        EXPECT_EQ(d->hotbar1, (std::vector<int>{0, -1}));
        EXPECT_TRUE(d->hotbar2.empty());
    }
}

TEST_F(RecordTest, DamagedDeityRecordsAreRefused) {
    Deity d(FollowerType::NEUTRAL, 5);
    d.name = "";
    d.hotbar1 = {0, -1};
    kit::ByteArray whole;
    d.write(whole);
    for (size_t n = 0; n < whole.length(); ++n) {
        kit::ByteArray cut(std::vector<uint8_t>(whole.bytes().begin(), whole.bytes().begin() + n));
        EXPECT_THROW(Deity::read(cut, 15), kit::EOFError) << n;
    }
    kit::ByteArray tooMany = whole;
    // The sum is 14: name, gender, experience, alignment, three bytes of maximum and mana values
    // and three spell levels stand before the count.
    tooMany[2 + 1 + 4 + 1 + 3 + 3] = 9;  // first hotbar count
    tooMany.setPosition(0);
    EXPECT_THROW(Deity::read(tooMany, 15), RecordError);
}

}  // namespace
