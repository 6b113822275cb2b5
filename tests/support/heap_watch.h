#pragma once

namespace iris::test {

/// Kept by the test program's own operator new, which the engine's objects linked into that program use too.
struct HeapWatch {
    long allocations = 0;
    long releases = 0;
    long failingAllocation = -1;  ///< the value of `allocations` at which one fails
};
extern HeapWatch heapWatch;

}  // namespace iris::test
