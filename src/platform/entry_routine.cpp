#ifdef _WIN32

#include <windows.h>

#include <version>

/// No engine work may run under the loader's lock: the engine starts when the host calls f1.
extern "C" BOOL WINAPI DllMain(HINSTANCE /*module*/, DWORD /*reason*/, LPVOID /*reserved*/) { return TRUE; }

#ifdef __GLIBCXX__

namespace __gnu_cxx {
void __freeres() noexcept;  // Defined by the runtime, but declared in none of its headers.
}

/// The DLL has a C++ runtime of its own, which takes an emergency pool for exceptions from the heap at every load and
/// gives it back only when asked.
[[gnu::destructor]] static void releaseExceptionPool() { __gnu_cxx::__freeres(); }

#endif

#endif
