// List files written by the tests into a fresh program folder, the items a
// list holds as readable pairs, and a window with the main menu bar whose
// "Валюта" and "Константы" popups the lists fill.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "lists/lists.h"
#include "platform/host/headless/headless.h"
#include "platform/platform_setup.h"
#include "platform/utf.h"
#include "platform/winapi.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "tests/platform/menu_text.h"

// (name in UTF-8, value): what a test expects of a list.
typedef std::vector<std::pair<std::string, double>> Items;

inline Items items_of(const ItemList &list)
{
    Items items;
    for (int i = 0; i < list.item_count; ++i)
        items.emplace_back(utf8_from_wide(list.item_names[i]), list.item_values[i]);
    return items;
}

inline std::vector<int> slots_of(const ItemList &list, int n)
{
    return std::vector<int>(list.slots, list.slots + n);
}

// The list holds exactly these items, as a list dialog would have made them.
inline void set_items(ItemList &list, const Items &items)
{
    free_item_list(list);
    int n = (int)items.size();
    list.item_names = (LPWSTR *)LocalAlloc(LPTR, (size_t)n * sizeof(LPWSTR));
    list.item_values = (double *)LocalAlloc(LPTR, (size_t)n * sizeof(double));
    for (int i = 0; i < n; ++i) {
        std::u16string name = wide_from_utf8(items[i].first);
        list.item_names[i] = (LPWSTR)LocalAlloc(LPTR, (name.size() + 1) * sizeof(WCHAR));
        wide_copy(list.item_names[i], name.size() + 1, (LPCWSTR)name.c_str());
        list.item_values[i] = items[i].second;
    }
    list.item_count = n;
}

class ListTest : public ::testing::Test {
protected:
    HWND window = nullptr;

    void SetUp() override
    {
        headless_reset();  // a fresh program folder, and the lists' globals emptied
        std::u16string folder = wide_from_utf8(headless_program_folder());
        wide_copy(program_folder, MAX_PATH, (LPCWSTR)folder.c_str());
        default_options();
        wide_copy(options.constants_file, option_name_cells, u"constant");
        app_instance = instance_from_resources(&program_resources);
    }
    void TearDown() override
    {
        free_item_list(constant_list);
        free_item_list(currency_list);
        platform_reset();  // the window and its menus with it
    }

    std::string path(const std::string &name) { return headless_program_folder() + name; }
    void write(const std::string &name, const std::string &bytes)
    {
        std::ofstream out(path(name), std::ios::binary);
        out << bytes;
    }
    std::string read(const std::string &name)
    {
        std::ifstream in(path(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    bool exists(const std::string &name) { return std::filesystem::exists(path(name)); }
    // The names in the program folder, sorted.
    std::vector<std::string> folder_names()
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(headless_program_folder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A window with the main menu bar, as the main window has it.
    HWND make_window()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = app_instance;
        wc.lpszClassName = u"ListTestWindow";
        RegisterClassW(&wc);
        window = CreateWindowExW(0, u"ListTestWindow", u"lists", 0, 0, 0, 176, 220, nullptr,
                                 nullptr, app_instance, nullptr);
        SHMENUBARINFO info = {};
        info.cbSize = sizeof info;
        info.hwndParent = window;
        info.nToolBarId = IDR_MAIN_MENU;
        info.hInstRes = app_instance;
        EXPECT_TRUE(SHCreateMenuBar(&info));
        main_window = window;
        return window;
    }
    // The popup at position of "Функции": 0 "Валюта", 1 "Константы".
    HMENU functions_popup(int position)
    {
        HMENU functions =
            (HMENU)SendMessageW(SHFindMenuBar(window), SHCMBM_GETSUBMENU, 0, IDM_FUNCTIONS);
        return GetSubMenu(functions, position);
    }
    // The texts of a popup's items in order, UTF-8.
    std::vector<std::string> item_texts(HMENU popup)
    {
        std::vector<std::string> texts;
        for (int k = 0; k < GetMenuItemCount(popup); ++k)
            texts.push_back(utf8_from_wide(item_text(popup, (UINT)k)));
        return texts;
    }
};
