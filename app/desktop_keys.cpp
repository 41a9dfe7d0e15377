// The desktop's own keys beside the phone's: the operator characters run
// their operations whatever the skin's key map holds, . and , type the point,
// letters type hex digits in Hex and e the exponent marker elsewhere, Ctrl+C
// and Ctrl+V copy and paste. The key rows that reach here are in the
// dispatcher's table; the phone sends none of these codes or characters.
#include "app/desktop_keys.h"

#include "app/commands.h"
#include "app/desktop_frame.h"
#include "app/key_dispatch.h"
#include "app/regions.h"
#include "engine/engine.h"
#include "engine/undo.h"
#include "res/resource_ids.h"

namespace {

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

struct CharOperation {
    WCHAR ch;
    OperationIndex op;
};

// Characters with no key of their own (Shift makes them), so they arrive as text.
// clang-format off
// character  operation
const CharOperation char_operations[] = {
    {u'^',     OpPower},
    {u'&',     OpAnd},
    {u'|',     OpOr},
    {u'~',     OpNot},
    {u'!',     OpFactorial},
};
// clang-format on

int control_held() { return GetKeyState(VK_CONTROL) < 0; }

// A letter typed: a hex digit in Hex, the exponent marker as # types it elsewhere.
int typed_letter(UINT key)
{
    Representation rep = options.representation;
    if (rep == Hex && key >= 'A' && key <= 'F')
        entry_key((WCHAR)key);
    else if (key == 'E' && (rep == Decimal || rep == DecimalExp))
        entry_key(u'e');
    else
        return 0;
    invalidate_display_region();
    return 1;
}

// "Отменено: 3", "Повторено: 3", or that there is nothing to take back.
int undo_key(int redo)
{
    WCHAR what[undo_name_cells];
    if (!(redo ? redo_step(what, undo_name_cells) : undo_step(what, undo_name_cells))) {
        note_refused(
            redo ? translated_text(u"\u041D\u0435\u0447\u0435\u0433\u043E "
                                   u"\u043F\u043E\u0432\u0442\u043E\u0440\u044F\u0442\u044C")
                 : translated_text(u"\u041D\u0435\u0447\u0435\u0433\u043E "
                                   u"\u043E\u0442\u043C\u0435\u043D\u044F\u0442\u044C"));
        // "Нечего повторять", "Нечего отменять"
        return 1;
    }
    WCHAR said[undo_name_cells + 24];
    wide_format(said, sizeof said / sizeof *said,
                redo
                    ? translated_text(u"\u041F\u043E\u0432\u0442\u043E\u0440\u0435\u043D\u043E: %s")
                    : translated_text(u"\u041E\u0442\u043C\u0435\u043D\u0435\u043D\u043E: %s"),
                what);  // "Повторено: %s", "Отменено: %s"
    note_refused(said);
    end_letter_cycle();
    invalidate_whole_window();
    return 1;
}

int shift_held() { return GetKeyState(VK_SHIFT) < 0; }

int control_letter(UINT key)
{
    switch (key) {
    case 'C': return run_command(IDM_COPY);
    case 'V': return run_command(IDM_PASTE);
    case 'Q': return run_command(IDM_EXIT);
    case 'Z': return undo_key(shift_held());  // Ctrl+Shift+Z redoes
    case 'Y': return undo_key(1);
    default: return 0;
    }
}

int char_action(WCHAR ch)
{
    if (ch == u'.' || ch == u',') {
        star_key();
        invalidate_display_region();
        return 1;
    }
    for (const CharOperation &c : char_operations) {
        if (c.ch == ch) {
            run_operation(c.op);
            return 1;
        }
    }
    if (ch >= u'a' && ch <= u'z')
        ch = (WCHAR)(ch - u'a' + u'A');
    return ch >= u'A' && ch <= u'Z' && typed_letter(ch);
}

}  // namespace

int desktop_letter_key(UINT key, int)
{
    return control_held() ? control_letter(key) : typed_letter(key);
}

int on_desktop_char(WCHAR ch)
{
    // an operator that came as text alone (an input method) is its key
    for (const CharKey &c : char_keys)
        if (c.ch == ch && c.key)
            return on_key_down(c.key);
    int handled = char_action(ch);
    if (handled)
        end_letter_cycle();  // as a key that acts does
    return handled;
}

int char_comes_from_key(WCHAR ch, UINT key)
{
    // Another layout's character on a letter key or # (Cyrillic, "№" on
    // Shift+3): the key went by its Latin place, the character is its own.
    if (ch >= 0x80 && ((key >= 'A' && key <= 'Z') || key == VK_TPOUND))
        return 1;
    if (ch >= u'a' && ch <= u'z')
        ch = (WCHAR)(ch - u'a' + u'A');
    if ((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z'))
        return key == ch;
    for (const CharKey &c : char_keys)
        if (c.ch == ch)
            return key == c.key || (c.phone_key && key == c.phone_key);
    return 0;
}
