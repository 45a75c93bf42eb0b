#pragma once
// The player's possessions as the shops and inventory windows read and change them:
// one count per catalogue id in Main's three arrays (an id past an array's end reads
// as 0; writing it grows the array). The saved game keeps one byte a count, so no
// window lets a count grow past MAX_COUNT.
#include <algorithm>
#include <vector>

namespace ui {

// The three kinds of goods; the number is the one the shops pass around.
enum class Goods { Items = 0, Weapons = 1, Books = 2 };

class Stock {
public:
    static constexpr int MAX_COUNT = 255;  // what one byte of the saved game holds

    static int at(const std::vector<int>& counts, int id);
    // Adds n (negative takes away) to the count of id, growing the array as needed.
    static void add(std::vector<int>& counts, int id, int n);
    // The number of ids with a count above 0.
    static int owned(const std::vector<int>& counts);
    // Main's array for the kind of goods.
    static std::vector<int>& counts(Goods kind);
    // How many more of id fit in the saved game's record.
    static int room(Goods kind, int id);
    // The catalogue entries held at least once, in the order `compare` gives (a
    // three-way comparison; equal entries keep their catalogue order).
    template <class T, class Compare>
    static std::vector<const T*> held(const std::vector<T>& catalogue, const std::vector<int>& counts,
                                      Compare compare) {
        std::vector<const T*> out;
        for (const T& entry : catalogue)
            if (at(counts, entry.id) > 0) out.push_back(&entry);
        std::stable_sort(out.begin(), out.end(), [&](const T* a, const T* b) { return compare(*a, *b) < 0; });
        return out;
    }
};

}  // namespace ui
