#pragma once
// A binary heap ordered by a comparison function: the element that comes out first
// is one that no other element precedes. Used by best-first path searches.
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

template <class T>
class Heap {
public:
    // lessThan(a, b): a must come out before b; a strict ordering.
    using LessThan = std::function<bool(const T&, const T&)>;

    explicit Heap(LessThan lessThan) : lessThan(std::move(lessThan)) {}

    // The root without removing it; empty when the heap is.
    std::optional<T> head() const {
        if (array.empty()) return std::nullopt;
        return array[0];
    }

    void insert(T x) {
        size_t i = array.size();
        array.push_back(x);
        while (i > 0) {
            size_t p = (i - 1) >> 1;
            if (!lessThan(x, array[p])) break;
            array[i] = std::move(array[p]);
            i = p;
        }
        array[i] = std::move(x);
    }

    // Removes and returns the root; empty when the heap is.
    std::optional<T> remove() {
        if (array.empty()) return std::nullopt;
        T result = std::move(array[0]);
        if (array.size() == 1) {
            array.pop_back();
            return result;
        }
        T last = std::move(array.back());
        array.pop_back();
        size_t length = array.size(), i = 0, c = 1;
        while (c < length) {
            if (c + 1 < length && lessThan(array[c + 1], array[c])) ++c;
            if (!lessThan(array[c], last)) break;
            array[i] = std::move(array[c]);
            i = c;
            c = 2 * c + 1;
        }
        array[i] = std::move(last);
        return result;
    }

    bool isEmpty() const { return array.empty(); }
    int size() const { return static_cast<int>(array.size()); }

private:
    std::vector<T> array;
    LessThan lessThan;
};
