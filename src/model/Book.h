#pragma once
// The skill-book catalogue of "data/books": each book teaches one skill to the
// followers its learner mask allows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kit { class ByteArray; }
class Follower;

class Book {
public:
    static std::vector<Book> list;

    std::string name;
    int32_t id = 0;
    int32_t skill = 0;
    int32_t types = 0;  // learner mask: damage types, powers, non-warriors
    int32_t cost = 0;

    void write(kit::ByteArray& bytes) const;
    std::string getDesc() const;
    bool hasSkillType(const std::vector<int32_t>& skills) const;
    bool canLearn(const Follower& f) const;
    // Which kinds may learn a book open to every damage type; none otherwise.
    std::optional<std::string> getRestriction() const;
    // Teaches the skill into the slot and takes one book from the player's stock.
    void use(Follower& f, int32_t slot) const;
    const std::string& toString() const { return name; }

    // Reads one record; throws kit::EOFError when cut short.
    static Book read(kit::ByteArray& bytes, int32_t id);
    static void init(kit::ByteArray& bytes);
};
