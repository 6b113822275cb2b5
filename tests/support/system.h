// What the tests need from the operating system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace iris::test {

/// A dynamic library, loaded for as long as this object lives. Throws if it or a function cannot be found.
class Module {
public:
    explicit Module(const char* path);
    Module(const Module&) = delete;
    ~Module();

    void* find(const char* name) const;

private:
    void* handle;
};

/// A copy of some bytes that ends at an unreadable page.
class GuardedCopy {
public:
    explicit GuardedCopy(std::span<const uint8_t> bytes);
    GuardedCopy(const GuardedCopy&) = delete;
    ~GuardedCopy();

    uint8_t* data() const { return start; }

private:
    size_t readable;
    uint8_t* pages;
    uint8_t* start;
};

/// The bytes allocated from all heaps of the process, by whichever module. Only Windows gives an exact count.
std::optional<size_t> heapBytesInUse();

/// Runs `work` on a thread of its own and waits for it.
void runWithStack(size_t stackSize, std::function<void()> work);

}  // namespace iris::test
