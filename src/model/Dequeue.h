#pragma once
// A double-ended queue in a ring buffer whose capacity is a power of two and
// doubles when it fills. Used by breadth-first searches and flood fills.
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

template <class T>
class Dequeue {
public:
    Dequeue() : array(createArray(8)) {}

    void addFirst(T e) {
        head = (head - 1) & mask();
        array[head] = std::move(e);
        if (head == tail) doubleCapacity();
    }
    void addLast(T e) {
        array[tail] = std::move(e);
        tail = (tail + 1) & mask();
        if (head == tail) doubleCapacity();
    }
    // Empties the queue, keeping its capacity.
    void clear() { head = tail = 0; }
    bool isEmpty() const { return head == tail; }
    int size() const { return (tail - head) & mask(); }
    int capacity() const { return static_cast<int>(array.size()); }

    // Reads and writes by position from the front; throws std::out_of_range at or past size().
    const T& getFirst() const { return at(0); }
    const T& getLast() const { return at(size() - 1); }
    const T& get(int i) const { return at(i); }
    void set(int i, T e) { slot(i) = std::move(e); }

    // Removes from either end; empty when the queue is.
    std::optional<T> removeFirst() {
        if (isEmpty()) return std::nullopt;
        std::optional<T> result = std::move(array[head]);
        array[head].reset();
        head = (head + 1) & mask();
        return result;
    }
    std::optional<T> removeLast() {
        if (isEmpty()) return std::nullopt;
        tail = (tail - 1) & mask();
        std::optional<T> result = std::move(array[tail]);
        array[tail].reset();
        return result;
    }

private:
    int mask() const { return static_cast<int>(array.size()) - 1; }
    static std::vector<std::optional<T>> createArray(int n) { return std::vector<std::optional<T>>(n); }

    // A position outside the held elements is refused rather than read stale.
    const T& at(int i) const {
        if (i < 0 || i >= size()) throw std::out_of_range("Dequeue position out of range");
        return *array[(head + i) & mask()];
    }
    std::optional<T>& slot(int i) {
        if (i < 0 || i >= size()) throw std::out_of_range("Dequeue position out of range");
        return array[(head + i) & mask()];
    }

    // Called when the buffer has just become full (head == tail).
    void doubleCapacity() {
        int c = static_cast<int>(array.size());
        auto bigger = createArray(2 * c);
        int r = c - head;
        for (int k = 0; k < r; ++k) bigger[k] = std::move(array[head + k]);
        for (int k = 0; k < head; ++k) bigger[r + k] = std::move(array[k]);
        head = 0;
        tail = c;
        array = std::move(bigger);
    }

    std::vector<std::optional<T>> array;
    int head = 0;
    int tail = 0;
};
