// The desktop's own keys beside the phone's: the arithmetic keys and ^ run
// their operations whatever the skin's key map holds, . and , type the point,
// a-f type hex letters in Hex, Ctrl+C and Ctrl+V copy and paste, Delete
// clears. The phone sends none of these codes or characters, so on it (and
// in the key-script driver) nothing here runs.
#include "app/desktop_keys.h"

#include "app/commands.h"
#include "app/key_dispatch.h"
#include "app/regions.h"
#include "engine/engine.h"
#include "res/resource_ids.h"

namespace {

struct KeyOperation {
    UINT key;
    OperationIndex op;
};

// clang-format off
// key          operation
const KeyOperation key_operations[] = {
    {VK_ADD,      OpAdd},
    {VK_SUBTRACT, OpSubtract},
    {VK_MULTIPLY, OpMultiply},
    {VK_DIVIDE,   OpDivide},
    {VK_DELETE,   OpClearAll},
};
// clang-format on

struct CharKey {
    WCHAR ch;
    UINT key;        // the desktop key that types it, 0 for none
    UINT phone_key;  // the phone key that types it, 0 for none
};

// clang-format off
// character  desktop key   phone key  (as TranslateMessage pairs them)
const CharKey char_keys[] = {
    {u'+',       VK_ADD,       0},
    {u'-',       VK_SUBTRACT,  0},
    {u'*',       VK_MULTIPLY,  VK_TSTAR},
    {u'/',       VK_DIVIDE,    0},
    {u'#',       0,            VK_TPOUND},
    {13,         0,            VK_RETURN},
    {8,          0,            VK_BACK},
    {u' ',       0,            VK_SPACE},
};
// clang-format on

int control_held() { return GetKeyState(VK_CONTROL) < 0; }

int hex_letter_key(UINT key)
{
    if (key < 'A' || key > 'F' || options.representation != Hex)
        return 0;
    multi_tap_idle = 1;  // a typed letter ends a # letter cycle, as a digit does
    entry_key((WCHAR)key);
    invalidate_display_region();
    return 1;
}

}  // namespace

int on_desktop_key_down(UINT key)
{
    for (const KeyOperation &k : key_operations) {
        if (k.key == key) {
            multi_tap_idle = 1;
            run_operation(k.op);
            return 0;
        }
    }
    if (control_held()) {
        if (key == 'C')
            return run_command(IDM_COPY) ? 0 : 1;
        if (key == 'V')
            return run_command(IDM_PASTE) ? 0 : 1;
        return 1;
    }
    return hex_letter_key(key) ? 0 : 1;
}

int on_desktop_char(WCHAR ch)
{
    switch (ch) {
    case u'.':
    case u',':
        star_key();
        invalidate_display_region();
        return 0;
    case u'^':
        multi_tap_idle = 1;
        run_operation(OpPower);
        return 0;
    default: break;
    }
    // an operator or a letter that came as text alone (an input method, Caps Lock)
    for (const CharKey &c : char_keys)
        if (c.ch == ch && c.key)
            return on_desktop_key_down(c.key);
    if (ch >= u'a' && ch <= u'f')
        ch = (WCHAR)(ch - u'a' + u'A');
    return hex_letter_key(ch) ? 0 : 1;
}

int char_comes_from_key(WCHAR ch, UINT key)
{
    if (ch >= u'a' && ch <= u'z')
        ch = (WCHAR)(ch - u'a' + u'A');
    if ((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z'))
        return key == ch;
    for (const CharKey &c : char_keys)
        if (c.ch == ch)
            return key == c.key || (c.phone_key && key == c.phone_key);
    return 0;
}
