/*
 * Chooses between the heap and a private mapping by size alone. release() repeats that choice from
 * the byte count it is given, so a different count could free memory the wrong way.
 */
#include "kit/PixelAllocator.h"

#include <new>
#include <sys/mman.h>

namespace kit::pixel_memory {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool MAPPED = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool MAPPED = false;
#else
constexpr bool MAPPED = true;
#endif
#else
constexpr bool MAPPED = true;
#endif

constexpr uintptr_t HUGE_PAGE = uintptr_t(2) << 20;

bool mapped(size_t bytes) { return MAPPED && bytes >= LARGE_FROM; }
// Rounds up by masking, which needs a power of two: 5 MB becomes 6 MB.
size_t mappedSize(size_t bytes) { return (bytes + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1); }

} // namespace

void* allocate(size_t bytes) { return mapped(bytes) ? mapRun(bytes) : ::operator new(bytes); }

void release(void* p, size_t bytes) noexcept {
    if (!p) return;
    if (mapped(bytes)) return unmapRun(p, bytes);
    ::operator delete(p);
}

void* mapRun(size_t bytes) {
    // A huge page more than needed, trimmed to a run that starts on a huge page's edge.
    const size_t size = mappedSize(bytes);
    // mmap promises only page alignment; the extra 2 MB guarantees an aligned start inside.
    void* raw = ::mmap(nullptr, size + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t at = reinterpret_cast<uintptr_t>(raw);
    // With raw at 3 MB, start is 4 MB: 1 MB is cut in front and 1 MB behind. The tail is never
    // empty.
    const uintptr_t start = (at + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    if (start > at) ::munmap(raw, start - at);
    ::munmap(reinterpret_cast<void*>(start + size), at + HUGE_PAGE - start);
#ifdef MADV_HUGEPAGE
    ::madvise(reinterpret_cast<void*>(start), size, MADV_HUGEPAGE);  // advice: without it the run is plain memory
#endif
    return reinterpret_cast<void*>(start);
}

void unmapRun(void* p, size_t bytes) noexcept {
    if (p) ::munmap(p, mappedSize(bytes));
}

} // namespace kit::pixel_memory
