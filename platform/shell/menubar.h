// The smartphone shell: the soft-key menu bar and full-screen dialogs.
#pragma once

#include "platform/types.h"

// hwndMB is the output: it is nulled before the owner is checked and set only on success.
struct SHMENUBARINFO {
    DWORD cbSize;
    HWND hwndParent;
    DWORD dwFlags;
    UINT nToolBarId;
    HINSTANCE hInstRes;
    int nBmpId;
    int cBmpImages;
    HWND hwndMB;
    COLORREF clrBk;
};

#define SHCMBF_EMPTYBAR 0x0001
#define SHCMBF_HIDDEN 0x0002
// nToolBarId then names a menu whose top-level items become the buttons; this wins over
// SHCMBF_EMPTYBAR.
#define SHCMBF_HMENU 0x0010

// Menu-bar record words.
#define I_IMAGENONE (-2)
#define TBSTATE_ENABLED 0x04
#define TBSTYLE_DROPDOWN 0x08
#define TBSTYLE_AUTOSIZE 0x10
#define NOMENU 0xFFFF

#define SHCMBM_SETSUBMENU (WM_USER + 400)
// The command id travels in lParam here, but in wParam for SHCMBM_SETSUBMENU.
#define SHCMBM_GETSUBMENU (WM_USER + 401)
#define SHCMBM_GETMENU (WM_USER + 402)
// wParam is the key; lParam holds the mask low, values high: mask 3, value 1 sets NODEFAULT,
// clears NOTIFY.
#define SHCMBM_OVERRIDEKEY (WM_USER + 403)

#define SHMBOF_NODEFAULT 0x00000001
#define SHMBOF_NOTIFY 0x00000002

#define MOD_ALT 0x0001
#define MOD_CONTROL 0x0002
#define MOD_SHIFT 0x0004
#define MOD_WIN 0x0008
#define MOD_KEYUP 0x1000

struct SHINITDLGINFO {
    DWORD dwMask;
    HWND hDlg;
    DWORD dwFlags;
};

#define SHIDIM_FLAGS 0x0001
#define SHIDIF_DONEBUTTON 0x0001
#define SHIDIF_SIZEDLG 0x0002
#define SHIDIF_SIZEDLGFULLSCREEN 0x0004
#define SHIDIF_SIPDOWN 0x0008
#define SHIDIF_FULLSCREENNOMENUBAR 0x0010
#define SHIDIF_EMPTYMENU 0x0020

// From a menu-bar record (RT_RCDATA nToolBarId) and the menu it names.
BOOL SHCreateMenuBar(SHMENUBARINFO *info);
HWND SHFindMenuBar(HWND owner);
// Resizes only when dwMask has SHIDIM_FLAGS and a sizing flag is set: 176 by 180 at y 18.
BOOL SHInitDialog(SHINITDLGINFO *info);
