// The benchmark program's replaced allocation operators: every form of operator new counts once.
#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Atomic because operator new may be called from several threads at once. Its initial value is a
// constant, so it is ready before the static initializers of other files run and their allocations
// count too.
std::atomic<size_t> gAllocations{0};

void* Allocate(size_t size) {
    ++gAllocations;
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(size_t size, std::align_val_t alignment) {
    ++gAllocations;
    size_t align = static_cast<size_t>(alignment);
    // aligned_alloc takes a size that is a multiple of the alignment: 100 bytes at 64 give (100 +
    // 63) / 64 * 64 = 128. A size of 0 rounds to 0, so one whole alignment unit is asked for
    // instead.
    size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded))
        return memory;
    throw std::bad_alloc();
}

}  // namespace

size_t bench::AllocationCount() {
    return gAllocations.load();
}

// GCC takes the replaced operators for a mismatched pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    // Counts for itself instead of calling Allocate, because this form reports failure by
    // returning null and must not throw.
    ++gAllocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
// Memory from malloc and from aligned_alloc both goes back through free, so every delete form can
// ignore its size and alignment. None of them lowers the count, which is a running total and not
// the number of live blocks.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, size_t, std::align_val_t) noexcept {
    std::free(memory);
}
