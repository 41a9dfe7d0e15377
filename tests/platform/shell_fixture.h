// Resources shaped like the calculator's soft-key menus, and a window that
// records what the shell sends it, for the menu-bar and message-box tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/headless/headless.h"
#include "platform/winapi.h"

namespace shell_fixture {

// Menu 201: "Functions" with two nested popups and separators; "Settings"
// with a nested popup at its end.
inline const MenuTemplateItem menu_items[] = {
    {MF_POPUP, 0, u"Functions"},
    {MF_POPUP, 0, u"&Currency"},
    {0, 40022, u"1"},
    {0, 40023, u"2"},
    {MF_END, 40028, u"Choose..."},
    {MF_POPUP, 0, u"Representation"},
    {0, 40018, u"Decimal"},
    {0, 40021, u"Dec. exp."},
    {0, 40019, u"Hex"},
    {MF_END, 40020, u"Binary"},
    {MF_SEPARATOR, 0, nullptr},
    {0, 40056, u"Copy"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_END, 1, u"Exit"},
    {MF_POPUP | MF_END, 0, u"Settings"},
    {0, 40011, u"Grouping"},
    {MF_POPUP | MF_END, 0, u"Angle"},
    {0, 40013, u"Radian"},
    {0, 40014, u"Grad"},
    {MF_END, 40015, u"Degree"},
};

// Menu 202: one popup taller than the screen.
inline const MenuTemplateItem tall_menu_items[] = {
    {MF_POPUP | MF_END, 0, u"Tall"},
    {0, 50001, u"one"},
    {0, 50002, u"two"},
    {0, 50003, u"three"},
    {0, 50004, u"four"},
    {0, 50005, u"five"},
    {0, 50006, u"six"},
    {0, 50007, u"seven"},
    {0, 50008, u"eight"},
    {0, 50009, u"nine"},
    {0, 50010, u"ten"},
    {0, 50011, u"eleven"},
    {0, 50012, u"twelve"},
    {0, 50013, u"thirteen"},
    {0, 50014, u"fourteen"},
    {MF_END, 50015, u"fifteen"},
};

// Menu-bar records: 201 two drop-downs, 212 two plain buttons, 213 says it
// has three buttons but holds one.
inline const WORD bar_201[] = {201, 2,        WORD(-2), 40016, 4,  24,    102, 0,
                               0,   WORD(-2), 40001,    4,     24, 40002, 0,   1};
// The header is two words, then each button takes seven, so two buttons make 2 + 2 * 7 = 16 words.
// The leading 0 means no menu resource, and 0xFFFF at the end of a button marks it as plain, where
// bar_201 has the index of its popup.
inline const WORD bar_212[] = {0,      2,        WORD(-2), 40030, 4,  16,    40033, 0,
                               0xFFFF, WORD(-2), 40031,    4,     16, 40008, 0,     0xFFFF};
inline const WORD bar_202[] = {202, 1, WORD(-2), 40016, 4, 24, 102, 0, 0};
// The header promises three buttons, yet the array ends after 2 + 7 = 9 words. Only the size given
// in entries tells a reader where the data stops.
inline const WORD bar_213[] = {201, 3, WORD(-2), 40016, 4, 24, 102, 0, 0};

// Each entry gives type, id, data and size in bytes. The strings, type 6, carry size 0, and their
// ids are the ones the bar records name as button labels, such as 102 for the first button of
// bar_201.
inline const ResourceEntry entries[] = {
    {4, 201, menu_items, sizeof menu_items},
    {10, 201, bar_201, sizeof bar_201},
    {10, 212, bar_212, sizeof bar_212},
    {10, 213, bar_213, sizeof bar_213},
    {4, 202, tall_menu_items, sizeof tall_menu_items},
    {10, 202, bar_202, sizeof bar_202},
    {6, 102, u"Функции", 0},
    {6, 40002, u"Настройки", 0},
    {6, 40033, u"Ok", 0},
    {6, 40008, u"Отмена", 0},
};
// The count is computed from the array, so a new entry needs no change here.
inline const ResourceTable table = {entries, sizeof entries / sizeof *entries, nullptr};

// One message as the owner received it.
struct Received {
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    bool operator==(const Received &o) const
    {
        return message == o.message && wparam == o.wparam && lparam == o.lparam;
    }
};

// The list is a static inside an inline function, so every test file that includes this header
// shares one list. It outlives the single test, and windows are not told apart in it.
inline std::vector<Received> &received()
{
    static std::vector<Received> list;
    return list;
}

// The listed messages are recorded and answered with 0, so default handling never sees them. The
// rest, painting included, goes to DefWindowProcW.
inline LRESULT owner_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_HOTKEY:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_INITMENUPOPUP:
    case WM_TIMER:
    case WM_APP: received().push_back({message, wparam, lparam}); return 0;
    default: return DefWindowProcW(window, message, wparam, lparam);
    }
}

// The messages of one kind, in order.
inline std::vector<Received> received_of(UINT message)
{
    // The result is a copy: messages that arrive later do not show up in it, so a test must ask
    // again after more input.
    std::vector<Received> out;
    for (const Received &r : received())
        if (r.message == message)
            out.push_back(r);
    return out;
}

// Keys by name, as a test writes them: "F1 Down Right 2 Back".
inline unsigned key_code(const std::string &name)
{
    struct Named {
        const char *name;
        unsigned vk;
    };
    static const Named names[] = {
        {"F1", VK_TSOFT1},    {"F2", VK_TSOFT2},  {"Up", VK_UP},
        {"Down", VK_DOWN},    {"Left", VK_LEFT},  {"Right", VK_RIGHT},
        {"Enter", VK_RETURN}, {"Back", VK_TBACK}, {"Talk", VK_TTALK},
    };
    for (const Named &n : names)
        if (name == n.name)
            return n.vk;
    // The virtual-key code of a digit equals its character code, so "5" gives 0x35 and needs no
    // row in the table.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<unsigned>(name[0]);
    // An unknown name marks the test as failed but does not stop it; the caller still gets 0 and
    // goes on with that as the key.
    ADD_FAILURE() << "no key named " << name;
    return 0;
}

// The names in "F1 Down Right", in order.
inline std::vector<std::string> key_names(const std::string &keys)
{
    std::vector<std::string> names;
    size_t start = 0;
    while (start < keys.size()) {
        // For "F2 F1" the first space is at 2, giving "F2"; the search then starts at 3, finds no
        // space, and takes the rest up to 5.
        size_t end = keys.find(' ', start);
        if (end == std::string::npos)
            end = keys.size();
        // Two spaces in a row, or one at the start, give an empty stretch with end equal to start,
        // which is skipped.
        if (end > start)
            names.push_back(keys.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

inline void press_keys(const std::string &keys)
{
    // All the keys are pressed before the loop is asked to run, so a test that must look at the
    // state between two keys has to call this once for each.
    for (const std::string &name : key_names(keys))
        headless_key_press(key_code(name));
    headless_run_until_idle();
}

// SetUp leaves an owner window that has the focus and no messages waiting. Tests that loop over
// cases call SetUp again by hand, so it has to work repeatedly within one test. An assertion
// failing in such a call leaves only SetUp, not the test.
class ShellTest : public ::testing::Test {
protected:
    HINSTANCE instance = nullptr;
    HWND owner = nullptr;

    void SetUp() override
    {
        // The reset comes first because the same class name is registered again below and the
        // registration is asserted to succeed.
        headless_reset();
        received().clear();
        instance = instance_from_resources(&table);
        WNDCLASSW wc{};
        wc.lpfnWndProc = owner_proc;
        wc.lpszClassName = u"ShellOwner";
        wc.hbrBackground = GetStockObject(WHITE_BRUSH);
        ASSERT_NE(RegisterClassW(&wc), 0);
        owner = make_window(u"Owner");
        ASSERT_NE(owner, nullptr);
    }

    // The layer's objects of the last test would otherwise outlive it.
    void TearDown() override { headless_reset(); }

    // The style has no WS_CHILD, so owned_by becomes the owner of a top-level window, not its
    // parent. Running until idle drains the messages of creation and focus before the test goes
    // on.
    HWND make_window(LPCWSTR title, HWND owned_by = nullptr)
    {
        HWND w =
            CreateWindowExW(0, u"ShellOwner", title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, owned_by, nullptr, instance, nullptr);
        SetFocus(w);
        headless_run_until_idle();
        return w;
    }

    HWND make_bar(HWND window, UINT record, DWORD flags = 0)
    {
        SHMENUBARINFO info{};
        info.cbSize = 36;
        info.hwndParent = window;
        info.dwFlags = flags;
        info.nToolBarId = record;
        info.hInstRes = instance;
        // The call fills in hwndMB on success; on failure the helper returns null, so a test can
        // check for a refused record.
        if (!SHCreateMenuBar(&info))
            return nullptr;
        headless_run_until_idle();
        return info.hwndMB;
    }

    // The bar is looked up from its window, so make_bar must have succeeded for that window first.
    // The command is the id of the button, not its position.
    HMENU soft_key_popup(HWND window, UINT command)
    {
        return reinterpret_cast<HMENU>(
            SendMessageW(SHFindMenuBar(window), SHCMBM_GETSUBMENU, 0, command));
    }
};

}  // namespace shell_fixture
