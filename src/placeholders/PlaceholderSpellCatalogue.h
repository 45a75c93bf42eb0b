#pragma once
// Stand-in for the spell catalogue until it is built: only its length, which
// fixes the length of a deity's spell levels and of its record.
class PlaceholderSpellCatalogue {
public:
    static inline int count = 0;
};
