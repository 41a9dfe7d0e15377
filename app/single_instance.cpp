// The single-instance test: a named mutex tells that another copy runs, its
// main window is then found by class and brought to the front.
#include "app/single_instance.h"

namespace {

const int instance_attempts = 5;
const DWORD window_retry_ms = 500;  // the other copy may still be making its window

}  // namespace

HRESULT check_single_instance(LPCWSTR class_name, LPCWSTR window_name, int *already_running)
{
    *already_running = 0;
    for (int attempt = 0; attempt < instance_attempts; ++attempt) {
        SetLastError(0);
        HANDLE mutex = CreateMutexW(nullptr, FALSE, class_name);
        if (!mutex)
            return E_FAIL;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return S_OK;  // first copy: held until the process ends
        CloseHandle(mutex);
        HWND other = FindWindowW(class_name, window_name);
        if (!other) {
            Sleep(window_retry_ms);
            other = FindWindowW(class_name, window_name);
        }
        if (other) {
            // the lowest bit also brings the window's owned windows forward
            SetForegroundWindow((HWND)((ULONG_PTR)other | 1));
            *already_running = 1;
            return S_OK;
        }
        // no window: the other copy is starting or ending; ask again
    }
    return E_FAIL;
}
