#include "support/system.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <pthread.h>
#include <sys/mman.h>
#endif

namespace iris::test {
namespace {

constexpr size_t guardSize = 65536;  ///< a multiple of every page size

void require(bool holds, const std::string& what) {
    if (!holds) throw std::runtime_error("cannot " + what);
}

template <class Result>
Result callWork(void* work) {
    (*static_cast<std::function<void()>*>(work))();
    return {};
}

#ifdef _WIN32

void* openModule(const char* path) { return LoadLibraryA(path); }
void closeModule(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }
void* findSymbol(void* handle, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

void* mapWithGuard(size_t size) {
    void* pages = VirtualAlloc(nullptr, size + guardSize, MEM_RESERVE, PAGE_NOACCESS);
    return pages != nullptr ? VirtualAlloc(pages, size, MEM_COMMIT, PAGE_READWRITE) : nullptr;
}
void unmapWithGuard(void* pages, size_t /*size*/) { VirtualFree(pages, 0, MEM_RELEASE); }

bool runThread(size_t stackSize, void* work) {
    HANDLE thread = CreateThread(nullptr, stackSize, callWork<DWORD>, work, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    return thread != nullptr && WaitForSingleObject(thread, INFINITE) == WAIT_OBJECT_0 && CloseHandle(thread);
}

std::optional<size_t> walkHeaps() {
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr));
    require(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()) == heaps.size(), "list the heaps");
    size_t bytes = 0;
    for (HANDLE heap : heaps) {
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
    }
    require(bytes > 0, "walk the heaps");
    return bytes;
}

#else

void* openModule(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
void closeModule(void* handle) { dlclose(handle); }
void* findSymbol(void* handle, const char* name) { return dlsym(handle, name); }

void* mapWithGuard(size_t size) {
    void* pages = mmap(nullptr, size + guardSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return pages != MAP_FAILED && mprotect(pages, size, PROT_READ | PROT_WRITE) == 0 ? pages : nullptr;
}
void unmapWithGuard(void* pages, size_t size) { munmap(pages, size + guardSize); }

bool runThread(size_t stackSize, void* work) {
    pthread_attr_t attributes;
    pthread_t thread;
    pthread_attr_init(&attributes);
    const bool started = pthread_attr_setstacksize(&attributes, stackSize) == 0 &&
                         pthread_create(&thread, &attributes, callWork<void*>, work) == 0;
    pthread_attr_destroy(&attributes);
    return started && pthread_join(thread, nullptr) == 0;
}

std::optional<size_t> walkHeaps() { return std::nullopt; }

#endif

}  // namespace

Module::Module(const char* path) : handle(openModule(path)) { require(handle != nullptr, std::string("load ") + path); }

Module::~Module() { closeModule(handle); }

void* Module::find(const char* name) const {
    void* function = findSymbol(handle, name);
    require(function != nullptr, std::string("find ") + name);
    return function;
}

GuardedCopy::GuardedCopy(std::span<const uint8_t> bytes)
    : readable((bytes.size() / guardSize + 1) * guardSize), pages(static_cast<uint8_t*>(mapWithGuard(readable))) {
    require(pages != nullptr, "map pages");
    start = std::copy_backward(bytes.begin(), bytes.end(), pages + readable);
}

GuardedCopy::~GuardedCopy() { unmapWithGuard(pages, readable); }

std::optional<size_t> heapBytesInUse() { return walkHeaps(); }

void runWithStack(size_t stackSize, std::function<void()> work) {
    require(runThread(stackSize, &work), "run a thread");
}

}  // namespace iris::test
