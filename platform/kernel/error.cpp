// The last-error value and the local heap (LocalAlloc / LocalFree).
// Not imitated: movable blocks (LMEM_MOVEABLE is treated as fixed).
#include <cstdlib>

#include "platform/types.h"

namespace {
DWORD last_error = ERROR_SUCCESS;  // one thread, so one value
}

void SetLastError(DWORD error) { last_error = error; }

DWORD GetLastError() { return last_error; }

HLOCAL LocalAlloc(UINT flags, size_t bytes)
{
    size_t size = bytes ? bytes : 1;  // the real heap gives a valid block for 0 bytes too
    void *block = (flags & LMEM_ZEROINIT) ? calloc(1, size) : malloc(size);
    if (!block)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return block;
}

HLOCAL LocalFree(HLOCAL block)
{
    free(block);
    return nullptr;  // null means freed
}
