// What the application tests read of an open dialog: the dialog that holds the
// focus, and the texts of its lists.
#pragma once

#include <string>
#include <vector>

#include "platform/winapi.h"

// The dialog in front: the parent of the focused control (null when none is open).
inline HWND open_dialog()
{
    HWND focus = GetFocus();
    return focus ? GetParent(focus) : nullptr;
}

inline std::u16string list_text(HWND dialog, int list, int index)
{
    LRESULT length = SendDlgItemMessageW(dialog, list, LB_GETTEXTLEN, (WPARAM)index, 0);
    if (length < 0)
        return u"(none)";
    std::u16string text((size_t)length + 1, u'\0');
    SendDlgItemMessageW(dialog, list, LB_GETTEXT, (WPARAM)index, (LPARAM)text.data());
    text.resize((size_t)length);
    return text;
}

// The text a spinner shows: its list's selected item.
inline std::u16string selected_text(HWND dialog, int list)
{
    int index = (int)SendDlgItemMessageW(dialog, list, LB_GETCURSEL, 0, 0);
    return index < 0 ? u"(none)" : list_text(dialog, list, index);
}

inline std::vector<std::u16string> list_texts(HWND dialog, int list)
{
    std::vector<std::u16string> texts;
    int count = (int)SendDlgItemMessageW(dialog, list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i)
        texts.push_back(list_text(dialog, list, i));
    return texts;
}
