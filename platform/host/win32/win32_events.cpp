// Input: the window's messages turned into the host's inputs, the clock, and
// a wait that sleeps in MsgWaitForMultipleObjects until a message or the
// deadline comes, so an idle program uses no CPU.
#include <windows.h>

#include <deque>
#include <map>
#include <string>

#include "platform/host/desktop/pc_keys.h"
#include "platform/host/win32/win32_host.h"
#include "platform/host/win32/win32_text.h"

namespace {

std::deque<HostInput> pending;
std::map<unsigned, unsigned> held_keys;  // a PC key's scan code -> the key code its press sent

// Keys that only change others: no complaint when pressed alone.
bool is_modifier_key(WPARAM vk)
{
    switch (vk) {
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL: return true;
    default: return false;
    }
}

}  // namespace

void win32_push(const HostInput &input) { pending.push_back(input); }

uint64_t host_now_ms() { return GetTickCount64(); }

void host_sleep_ms(uint32_t ms) { Sleep(ms); }

bool host_wait_input(HostInput *out, uint64_t deadline_ms)
{
    for (;;) {
        MSG msg;
        while (pending.empty() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);  // keys are read in the window procedure, untranslated
        if (!pending.empty()) {
            *out = pending.front();
            pending.pop_front();
            return true;
        }
        uint64_t now = host_now_ms();
        if (deadline_ms != host_forever && now >= deadline_ms)
            return false;
        DWORD timeout = deadline_ms == host_forever
                            ? INFINITE
                            : static_cast<DWORD>(deadline_ms - now < 0x7FFFFFFF ? deadline_ms - now
                                                                                : 0x7FFFFFFF);
        MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

// A key went down: a fixed key by its code; else the character the layout
// gives decides (a digit or operator presses its key, a Latin letter goes as
// its key code, as the platform's TranslateMessage expects, a Cyrillic letter
// as the Latin key at its place, anything else as the character alone;
// pc_keys.h). A key that gives nothing is named on the status line.
void win32_key_down(WPARAM vk, LPARAM flags)
{
    win32_show(frame_forget_unused_key());
    unsigned scan = (flags >> 16) & 0x1FF;
    unsigned phone = pc_key_of_windows_vk(static_cast<unsigned>(vk));
    std::u16string text;
    char16_t layout_char = 0;  // the layout's character, when the key goes by its Latin place
    int n = 0;
    if (!phone) {
        BYTE state[256];
        GetKeyboardState(state);
        wchar_t typed[8] = {};
        n = ToUnicode(static_cast<UINT>(vk), scan, state, typed, 8, 0);
        for (int i = 0; i < n; ++i)
            if (typed[i] >= 0x20 && typed[i] != 0x7F)  // Ctrl+letter's control codes are no text
                text += static_cast<char16_t>(typed[i]);
        // A letter key's virtual-key code is its Latin place's, under Cyrillic too.
        bool shift = GetKeyState(VK_SHIFT) < 0, alt = GetKeyState(VK_MENU) < 0;
        bool control = GetKeyState(VK_CONTROL) < 0 && !alt;  // AltGr is Control+Alt
        char32_t latin = pc_latin_char_of_windows_vk(static_cast<unsigned>(vk), shift);
        PcKeyPress press = pc_key_of_typing(latin, text, control, alt);
        phone = press.key;
        layout_char = press.typed;
    }
    if (phone) {
        held_keys[scan] = phone;
        win32_push(HostInput{HostKeyDown, phone, layout_char});
        return;
    }
    bool repeat = flags & (1 << 30);
    if (text.empty() && n >= 0 && !repeat && !is_modifier_key(vk)) {
        wchar_t name[64] = {};
        if (GetKeyNameTextW(static_cast<LONG>(flags), name, 64) > 0)
            win32_show(frame_show_unused_key(win32_utf8(name)));
    }
    for (char16_t unit : text)
        win32_push(HostInput{HostChar, 0, unit});
}

void win32_key_up(LPARAM flags)
{
    auto it = held_keys.find((flags >> 16) & 0x1FF);
    if (it == held_keys.end())
        return;
    unsigned phone = it->second;
    held_keys.erase(it);
    win32_push(HostInput{HostKeyUp, phone, 0});
}
