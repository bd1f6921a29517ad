// The one place that includes the Windows API, with the settings the MinGW
// headers need: no min/max macros, the lean set of headers, and the
// narrow-character (A) functions named explicitly everywhere.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif

#include <windows.h>

// winbase.h names an old no-op Yield(); the window's Yield is its own.
#undef Yield
