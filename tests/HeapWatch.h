#pragma once
// The heap a test uses while it watches: the most bytes in use at once since the watch
// began. Under AddressSanitizer every allocation and release is counted as it happens
// (its malloc and free hooks, installed once for the process); in a build without it the
// heap in use is sampled when asked (glibc's mallinfo2), which sees what is still held.
//
//   HeapWatch heap;
//   ... open the load screen ...
//   EXPECT_LT(heap.peakBytes(), 200 * HeapWatch::MB);
#include <atomic>
#include <cstddef>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define HEAP_WATCH_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_WATCH_HOOKS 1
#endif
#endif

#ifdef HEAP_WATCH_HOOKS
// The sanitizer's allocator interface (its header ships with clang only).
extern "C" {
size_t __sanitizer_get_allocated_size(const volatile void* p);
size_t __sanitizer_get_current_allocated_bytes(void);
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
}
#endif

namespace test_heap {

class HeapWatch {
public:
    static constexpr size_t MB = size_t(1) << 20;

    HeapWatch() {
#ifdef HEAP_WATCH_HOOKS
        inUse() = __sanitizer_get_current_allocated_bytes();
#else
        inUse() = sample();
#endif
        peak() = inUse().load();
    }

    // The most heap in use at once since the watch began, in bytes.
    size_t peakBytes() const {
#ifndef HEAP_WATCH_HOOKS
        size_t now = sample();
        if (now > peak()) peak() = now;
#endif
        return peak();
    }

private:
    static std::atomic<size_t>& inUse() {
        static std::atomic<size_t> n{0};
        return n;
    }
    static std::atomic<size_t>& peak() {
        static std::atomic<size_t> n{0};
        return n;
    }
#ifdef HEAP_WATCH_HOOKS
public:
    // Installed as the program starts, before any other thread (the sanitizer's rule).
    static bool install() { return __sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree) != 0; }

private:
    static void onMalloc(const volatile void*, size_t size) {
        size_t now = inUse() += size;
        size_t seen = peak();
        while (now > seen && !peak().compare_exchange_weak(seen, now)) {
        }
    }
    static void onFree(const volatile void* p) {
        size_t size = __sanitizer_get_allocated_size(p);
        size_t now = inUse();
        // Blocks from before the watch are freed too: the count never goes below zero.
        while (!inUse().compare_exchange_weak(now, now > size ? now - size : 0)) {
        }
    }
#else
    static size_t sample() {
        struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;
    }
#endif
};

#ifdef HEAP_WATCH_HOOKS
inline const bool heapWatchHooksInstalled = HeapWatch::install();
#endif

} // namespace test_heap
