#include "support/heap_watch.h"

#include <cstdlib>
#include <new>

using iris::test::heapWatch;

constinit iris::test::HeapWatch iris::test::heapWatch;

void* operator new(size_t size, const std::nothrow_t& /*tag*/) noexcept {
    if (heapWatch.allocations == heapWatch.failingAllocation) {
        heapWatch.failingAllocation = -1;
        return nullptr;
    }
    ++heapWatch.allocations;
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new(size_t size) {
    if (void* memory = operator new(size, std::nothrow)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    if (memory != nullptr) ++heapWatch.releases;
    std::free(memory);
}

// A sanitizer brings its own version of each of these, so none can be left to the default.
void* operator new[](size_t size) { return operator new(size); }
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory, size_t /*size*/) noexcept { operator delete(memory); }
void operator delete[](void* memory) noexcept { operator delete(memory); }
void operator delete[](void* memory, size_t /*size*/) noexcept { operator delete(memory); }
