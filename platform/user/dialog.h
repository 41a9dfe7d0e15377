// Modal dialogs run from templates, and their items.
#pragma once

#include "platform/types.h"
#include "platform/user/window.h"

typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);

#define DS_SETFONT 0x0040
#define DS_MODALFRAME 0x0080
#define DS_CENTER 0x0800

// One control of a dialog template; positions and sizes in dialog units.
struct DialogItemTemplate {
    LPCWSTR class_name;
    LPCWSTR text;
    DWORD style;
    DWORD ex_style;
    short x;
    short y;
    short cx;
    short cy;
    WORD id;
};

// A dialog resource (RT_DIALOG): the dialog itself, then its controls in tab order.
struct DialogTemplate {
    DWORD style;
    DWORD ex_style;
    short x;
    short y;
    short cx;
    short cy;
    LPCWSTR caption;
    WORD font_size;
    LPCWSTR font_name;
    const DialogItemTemplate *items;
    WORD item_count;
};
typedef const DialogTemplate *LPCDLGTEMPLATEW;

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialog, HWND owner,
                                DLGPROC proc, LPARAM init_param);
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR name, HWND owner, DLGPROC proc,
                        LPARAM init_param);
BOOL EndDialog(HWND dialog, INT_PTR result);
// A window of the dialog class (the layer's own question, not a system call).
bool is_dialog_window(HWND window);
HWND GetDlgItem(HWND dialog, int id);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam);
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int count);
BOOL MapDialogRect(HWND dialog, RECT *rect);

#define IDOK 1
#define IDCANCEL 2
