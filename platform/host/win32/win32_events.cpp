// Input: the window's messages turned into the host's inputs, the clock, and
// a wait that sleeps in MsgWaitForMultipleObjects until a message or the
// deadline comes, so an idle program uses no CPU.
#include <windows.h>

#include <deque>
#include <map>

#include "platform/host/win32/win32_host.h"

namespace {

std::deque<HostInput> pending;
std::map<unsigned, unsigned> held_keys;  // a PC key's scan code -> the key code its press sent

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
// its key code, as the platform's TranslateMessage expects, anything else as
// the character alone).
void win32_key_down(WPARAM vk, LPARAM flags)
{
    unsigned scan = (flags >> 16) & 0x1FF;
    unsigned phone = win32_fixed_key(static_cast<unsigned>(vk));
    wchar_t text[8] = {};
    int n = 0;
    if (!phone) {
        BYTE state[256];
        GetKeyboardState(state);
        n = ToUnicode(static_cast<UINT>(vk), scan, state, text, 8, 0);
        if (n == 1)
            phone = win32_key_of_char(text[0]);
        bool shift = GetKeyState(VK_SHIFT) < 0;
        if (!phone && vk >= 'A' && vk <= 'Z' &&
            (n <= 0 || (n == 1 && text[0] == (shift ? vk : vk - 'A' + 'a'))))
            phone = static_cast<unsigned>(vk);
    }
    if (phone) {
        held_keys[scan] = phone;
        win32_push(HostInput{HostKeyDown, phone, 0});
        return;
    }
    for (int i = 0; i < n; ++i)
        win32_push(HostInput{HostChar, 0, static_cast<char16_t>(text[i])});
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
