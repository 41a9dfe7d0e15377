// CloseHandle serves files (file.cpp) and named mutexes (instance.cpp).
#pragma once

#include "platform/types.h"

// Closes a mutex handle of CreateMutexW; false when it is not one.
bool close_mutex_handle(HANDLE handle);
