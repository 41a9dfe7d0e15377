// Calls for hosts and tests, not for the calculator: where the program file and
// the configuration folder are, resetting the whole layer between tests, what
// the layer recorded, and the fault switch that makes a later call fail.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

// The program file whose folder is the program folder. Empty: the running
// executable (/proc/self/exe).
void platform_set_module_path(const std::string &utf8_path);
// WinMain's command line from main's arguments: those after the program's
// name, joined by spaces, as the platform passes it.
std::u16string platform_command_line(int argc, char **argv);
// The program file, UTF-8 (what GetModuleFileNameW gives).
std::string platform_module_path();
// The program folder, UTF-8, ending with '/'.
std::string platform_program_folder();
// <config> of the registry store <config>/calculator/registry/. Empty: the
// user's ($XDG_CONFIG_HOME, else ~/.config).
void platform_set_config_home(const std::string &utf8_folder);
// The store root, ending with '/'; empty when no home folder can be found.
std::string platform_registry_root();
// <config>/calculator/, ending with '/', where the store and the hosts' own
// small files live; empty when no home folder can be found.
std::string platform_config_folder();
// <cache>/calculator/, ending with '/', for what the program may lose without
// harm ($XDG_CACHE_HOME, else ~/.cache); empty when no home folder can be found.
std::string platform_cache_folder();
// A base folder of the user's by the XDG rules: $variable when it is an
// absolute path, else $HOME/home_relative; no trailing '/'; empty when neither
// is known. ("XDG_CACHE_HOME", ".cache") gives the user's cache folder.
std::string platform_user_folder(const char *variable, const char *home_relative);

// Forgets every record and fault and the paths set above, then runs the reset
// hooks (reset_hook.h) of the layer's families and of the program: every
// window, class, message, timer, key state, open handle, menu, GDI object and
// dialog goes. Windows get no messages.
void platform_reset();

// What the calculator asked of the layer, in order, for tests to read.
struct InvalidateRecord {
    HWND window;
    RECT rect;   // client coordinates; the whole client area for a null rect
    bool whole;  // the call passed a null rect
    bool erase;
};
struct PostRecord {
    HWND window;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};
struct TimerRecord {
    HWND window;
    UINT_PTR id;
    UINT period_ms;  // 0 for KillTimer
    bool set;        // SetTimer (true) or KillTimer (false)
    bool ok;         // what the call returned
};
struct PlatformRecords {
    std::vector<InvalidateRecord> invalidated;  // InvalidateRect calls
    std::vector<PostRecord> posted;             // PostMessageW calls
    std::vector<TimerRecord> timers;            // SetTimer / KillTimer calls
};
PlatformRecords &platform_records();
// Whether calls are recorded at all (the default, for tests). The desktop host
// turns it off: a long session would otherwise grow the records without end.
void platform_keep_records(bool keep);
bool platform_keeps_records();

// Error messages that the end of the session (HostEnd) left unanswered: their
// text went to standard error instead, and the program's exit status tells.
int unanswered_message_boxes();

// Fault simulation: the call after `skip` more calls of the kind fails as a
// full disk or a pulled card would make it fail.
enum class PlatformFault {
    FileCall,      // CreateFileW, ReadFile, WriteFile, FindFirstFileW, DeleteFileW, MoveFileW,
                   // MoveFileExW, _wfopen
    RegistryCall,  // RegOpenKeyExW, RegCreateKeyExW, RegQueryValueExW, RegSetValueExW,
                   // RegDeleteValueW
    AtomicRename,  // the rename that ends a replacement of a registry value: the write
                   // stops as a crash before the rename would leave it
};
void platform_fail_next(PlatformFault fault, unsigned skip = 0);
// Used by the families: true when this call is the one that must fail.
bool platform_fault_due(PlatformFault fault);
