#pragma once
// The allocator of pixel buffers. A buffer of a megabyte or more is mapped on its own, in
// a run the kernel may back with huge pages, so filling it the first time takes a few
// page faults instead of one for every 4 KB: a picture decoded or a screen-sized
// snapshot made in the middle of play would otherwise spend as long in the kernel as in
// being drawn. Smaller buffers come from the heap as usual. Under AddressSanitizer every
// buffer comes from the heap, where the sanitizer sees past its ends.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

namespace pixel_memory {
constexpr size_t LARGE_FROM = size_t(1) << 20;  // bytes
// Throws std::bad_alloc.
void* allocate(size_t bytes);
// `bytes` as given to allocate.
void release(void* p, size_t bytes) noexcept;
// The mapped run a large buffer gets outside the sanitizer: `bytes` rounded up to whole
// huge pages, starting on a huge page's edge. Throws std::bad_alloc.
void* mapRun(size_t bytes);
void unmapRun(void* p, size_t bytes) noexcept;
} // namespace pixel_memory

template <class T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) noexcept {}
    T* allocate(size_t n) { return static_cast<T*>(pixel_memory::allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { pixel_memory::release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PixelAllocator<U>&) const noexcept { return true; }
};

// Words of pixels, row by row.
using PixelWords = std::vector<uint32_t, PixelAllocator<uint32_t>>;

} // namespace kit
