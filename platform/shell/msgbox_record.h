// What tests can see of message boxes: every box shown, in order, and a switch
// that answers boxes at once instead of waiting for a key.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

struct MessageBoxRecord {
    HWND owner;
    std::u16string text;
    std::u16string caption;
    UINT type;
};

// The boxes shown since the last clear (or platform_reset), oldest first.
const std::vector<MessageBoxRecord> &message_box_records();
void clear_message_box_records();
// On: MessageBoxW records the box and returns IDOK without showing it.
// Off (the default): the box waits for its OK, the action key or Back.
void set_message_box_auto_dismiss(bool on);
// The box on screen now (the innermost when boxes nest), or null.
HWND current_message_box();
