#ifdef _WIN32

#include <windows.h>

/// Nothing may run under the loader's lock: the engine starts when the host calls f1.
extern "C" BOOL WINAPI DllMain(HINSTANCE /*module*/, DWORD /*reason*/, LPVOID /*reserved*/) { return TRUE; }

#endif
