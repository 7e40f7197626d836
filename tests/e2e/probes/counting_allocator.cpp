// Linked into the program in place of the standard operator new and delete, for the counting
// build: every block the program's own code (and the C++ library it carries) takes from the heap
// is counted, so that a long run tells the program's growth from the platform's. The counters
// live in shared memory that the benchmark reads while the program runs.

#include "counting_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

using crumvex::e2e::OwnAllocations;

// Each block carries its size in front of it, 16 bytes to keep the alignment malloc gives.
constexpr std::size_t header = 16;

OwnAllocations* counters() {
    // Made without allocating: this runs inside the first operator new.
    static OwnAllocations* const shared = [] {
        char name[64];
        const HANDLE mapping = CreateFileMappingA(
            INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(OwnAllocations),
            crumvex::e2e::ownAllocationsName(GetCurrentProcessId(), name));
        void* view = mapping ? MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0) : nullptr;
        // Kept for the process's life: the benchmark reads it until the end.
        static OwnAllocations fallback;
        return view ? static_cast<OwnAllocations*>(view) : &fallback;
    }();
    return shared;
}

void count(std::int64_t bytes, std::int64_t blocks) {
    OwnAllocations* const shared = counters();
    std::atomic_ref(shared->liveBytes).fetch_add(bytes, std::memory_order_relaxed);
    std::atomic_ref(shared->liveBlocks).fetch_add(blocks, std::memory_order_relaxed);
    if (blocks > 0) {
        std::atomic_ref(shared->allocations).fetch_add(1, std::memory_order_relaxed);
    }
}

void* allocate(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + header));
    if (!block) {
        return nullptr;
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    count(std::int64_t(size), 1);
    return block + header;
}

void release(void* pointer) {
    if (!pointer) {
        return;
    }
    auto* block = static_cast<unsigned char*>(pointer) - header;
    count(-std::int64_t(*reinterpret_cast<std::size_t*>(block)), -1);
    std::free(block);
}

void* allocateOrThrow(std::size_t size) {
    if (void* pointer = allocate(size)) {
        return pointer;
    }
    throw std::bad_alloc();
}

}  // namespace

// The program asks no over-aligned blocks of operator new; those forms stay the library's.
void* operator new(std::size_t size) {
    return allocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return allocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void operator delete(void* pointer) noexcept {
    release(pointer);
}
void operator delete[](void* pointer) noexcept {
    release(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    release(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    release(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    release(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    release(pointer);
}
