// Named mutexes, used as per-user locks that die with their process.
#pragma once

#include "platform/types.h"

// GetLastError is ERROR_ALREADY_EXISTS when another process (or this one) holds the name.
HANDLE CreateMutexW(void *security, BOOL initial_owner, LPCWSTR name);
