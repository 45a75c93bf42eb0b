#pragma once
// The skill-book catalogue, "data/books": each book teaches one skill to the kinds its
// learner mask admits (damage types, powers, and whether only warriors may learn).
#include "Diagnostics.h"
#include "SkillTable.h"
#include "TextTable.h"
#include "kit/ByteArray.h"

#include <string>
#include <vector>

namespace datac {

class BookTable {
public:
    struct Book {
        int line = 0;
        std::string name;
        int skill = 0;
        int32_t learners = 0;  // bits 0-16 types, 17-19 powers, 20 non-warriors allowed
        int cost = 0;
    };

    static constexpr int COUNT = 30;
    static const char* fileName() { return "books.txt"; }
    static const std::vector<std::string>& columns();

    void read(const TextTable& table, const SkillTable& skills, Diagnostics& diagnostics);
    kit::ByteArray write() const;
    const std::vector<Book>& books() const { return books_; }

private:
    std::vector<Book> books_;
};

} // namespace datac
