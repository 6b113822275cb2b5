/*
 * Keeps the engine's one lock in a file-local object, a critical section or a mutex, whose
 * lifetime follows create and destroy.
 */
#include "platform/engine_lock.h"

#ifdef _WIN32

#include <windows.h>

namespace iris {
namespace {
CRITICAL_SECTION section;
}

void EngineLock::create() { InitializeCriticalSection(&section); }
void EngineLock::destroy() { DeleteCriticalSection(&section); }
void EngineLock::lock() { EnterCriticalSection(&section); }
void EngineLock::unlock() { LeaveCriticalSection(&section); }

}  // namespace iris

#else

#include <mutex>
#include <optional>

namespace iris {
namespace {
std::optional<std::mutex> mutex;
}

void EngineLock::create() { mutex.emplace(); }
// The mutex must be unlocked by now, as destroying a held one is undefined.
void EngineLock::destroy() { mutex.reset(); }
void EngineLock::lock() { mutex->lock(); }
void EngineLock::unlock() { mutex->unlock(); }

}  // namespace iris

#endif
