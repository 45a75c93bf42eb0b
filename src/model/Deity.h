#pragma once
// A god that leads followers: the player's or an enemy's. Level and experience,
// two mana pools (the followers' and its own), spell levels and two hotbars.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit { class ByteArray; }

class Deity {
public:
    using Ptr = std::shared_ptr<Deity>;

    static constexpr int ATTACK = 0, DEFEND = 1, RUN = 2;
    static constexpr int MALE = 0, FEMALE = 1, UNKNOWN = 2;
    static constexpr int MAX_LEVEL = 49;

    int32_t mp_follower = 0;
    int32_t mp_deity = 0;
    int32_t max_follower = 0;
    int32_t max_deity = 0;
    int32_t gender = UNKNOWN;
    int32_t alignment = 0;
    int32_t mode = ATTACK;
    std::vector<int32_t> spell_lvls;
    int32_t level = 0;
    double skl = 0;
    int32_t recharge = 0;
    int32_t max_recharge = 0;
    std::string name = "Unnamed";
    int32_t exp = 0;
    std::vector<int32_t> hotbar1;
    std::vector<int32_t> hotbar2;
    // The hotbar row listens while a screen shows it: set by SpellButtons as it comes
    // on the stage, cleared as it leaves. Runs after every change of the active hotbar.
    std::function<void()> onHotbarChanged;

    // Level -1 leaves the level-dependent fields at 0 for a reader that sets them.
    Deity(int32_t alignment, int32_t level);
    Deity(const Deity&) = delete;
    Deity& operator=(const Deity&) = delete;

    // The active hotbar: hotbar1 or hotbar2.
    std::vector<int32_t>& hotbar() { return firstActive_ ? hotbar1 : hotbar2; }
    const std::vector<int32_t>& hotbar() const { return firstActive_ ? hotbar1 : hotbar2; }
    bool isFirstHotbar() const { return firstActive_; }
    void setHotbar(bool first);
    void pushOtherHotbar(int32_t id);
    // Puts an entry where a newly learnt spell goes: on the active hotbar while it holds
    // fewer than HOTBAR_SLOTS entries, else on the other under the same limit. An entry on
    // either hotbar already stays where it is; with both full it goes on neither.
    void addToHotbar(int32_t entry);
    // Puts a spell learnt for the first time where addToHotbar puts an entry, but first
    // makes room for it on a full active hotbar by moving its last item to the other (or,
    // with that one full too, off the hotbars: the item stays held, in the item list):
    // items join the hotbar as they are first held, and a spell learnt after them must
    // still show where the player casts from, not on the page out of sight or nowhere.
    void addSpellToHotbar(int32_t spell);
    static constexpr size_t HOTBAR_SLOTS = 8;
    bool removeSpells(int32_t id) const;
    void resetSpells();
    int32_t spellsAvailable() const;
    int32_t nextAvailable() const;
    bool canUseMana(int32_t amount, bool followers) const;
    void useMana(int32_t amount, bool followers);
    void fullHeal();
    bool hasFullMana() const;
    int32_t experienceToNextLevel(int32_t level) const;
    int32_t levelFromExperience(int32_t exp) const;
    bool gainExp(int32_t amount);
    void rechargeMP(int32_t amount);
    int32_t getIcon() const { return gender * 3 + alignment; }

    void write(kit::ByteArray& bytes) const;
    // Reads a deity record of the given saved-game version (12..15); the version
    // branches follow Follower::saveVer. Throws kit::EOFError when cut short.
    static Ptr read(kit::ByteArray& bytes, int32_t version);

    // The number of spells in the catalogue; fixes the length of spell_lvls.
    static int spellCount();

private:
    void notifyHotbarChanged() const;
    bool firstActive_ = true;
};
