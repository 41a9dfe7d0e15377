// The virtual-key codes: what a host hands over in HostInput.key and what the
// program sees in WM_KEYDOWN. Plain numbers, for the layer and the hosts alike.
#pragma once

#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
// The numeric keypad's operators: the desktop host sends these for + - * /
// typed on either part of a PC keyboard.
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F8 0x77
#define VK_F9 0x78

// The smartphone keypad.
#define VK_TSOFT1 VK_F1
#define VK_TSOFT2 VK_F2
#define VK_TTALK VK_F3
#define VK_TEND VK_F4
#define VK_TSTAR VK_F8
#define VK_TPOUND VK_F9
#define VK_TBACK VK_ESCAPE
#define VK_TACTION VK_RETURN
#define VK_TLEFT VK_LEFT
#define VK_TUP VK_UP
#define VK_TRIGHT VK_RIGHT
#define VK_TDOWN VK_DOWN
