// Keys synthesised with keybd_event, queued as the calculator's clipboard
// bridge queues them (scan 0, silent); shared by the edit tests and the
// end-to-end probe, which drive an edit control the same way.
#pragma once

#include "platform/winapi.h"

// hold down, tap (if any) pressed and released, hold up.
inline void send_chord(BYTE hold, BYTE tap)
{
    keybd_event(hold, 0, KEYEVENTF_SILENT, 0);
    if (tap) {
        keybd_event(tap, 0, KEYEVENTF_SILENT, 0);
        keybd_event(tap, 0, KEYEVENTF_KEYUP | KEYEVENTF_SILENT, 0);
    }
    keybd_event(hold, 0, KEYEVENTF_KEYUP | KEYEVENTF_SILENT, 0);
}
