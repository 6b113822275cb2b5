#pragma once

namespace iris {

/// The engine's one lock, for std::lock_guard: a critical section on Windows, a mutex elsewhere.
/// It can be locked only between `create` and `destroy`.
struct EngineLock {
    static void create();
    static void destroy();
    static void lock();
    static void unlock();
};

}  // namespace iris
