// The program's entry point. Start reading here.
//
// WinMain reads the settings, makes sure only one copy runs, creates the main
// window (app/main_window.cpp) and runs the message loop. A key leaves the host,
// becomes WM_KEYDOWN for the main window, reaches on_key_down (app/key_dispatch.cpp),
// which types into the entry line or runs an operation of the engine (engine/),
// then invalidates the display or keypad region; the next WM_PAINT draws the
// keypad picture and the display (skin/). Menu choices arrive as WM_COMMAND
// (app/commands.cpp). After the loop the settings are written back.
#include "app/desktop_frame.h"
#include "app/main_window.h"
#include "app/single_instance.h"
#include "app/tape_file.h"
#include "engine/engine.h"
#include "lists/lists.h"
#include "res/resource_ids.h"
#include "skin/skin.h"

namespace {

const int title_cells = 20;  // the window title: at most 19 characters
const int tape_label_cells = 32;

WCHAR window_title[title_cells];

void reset_window_title() { window_title[0] = 0; }
[[maybe_unused]] const int reset_added = add_reset_hook(reset_window_title);

// The folder of the program file, with its trailing separator: skins and list
// files are looked up there. False when its path does not fit: a path cut
// short would name another folder, so none is taken.
bool compute_program_folder()
{
    DWORD n = GetModuleFileNameW(nullptr, program_folder, program_path_cells);
    if (n == 0 || n >= program_path_cells) {
        program_folder[0] = 0;
        return false;
    }
    WCHAR *last = nullptr;
    for (WCHAR *p = program_folder; *p; ++p)
        if (*p == u'/')
            last = p;
    if (last)
        last[1] = 0;
    return true;
}

ATOM register_main_class()
{
    WNDCLASSW wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = main_window_proc;
    wc.hInstance = app_instance;
    wc.hIcon = LoadIconW(app_instance, MAKEINTRESOURCEW(IDI_PROGRAM));
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = main_window_class;
    return RegisterClassW(&wc);
}

// Steps up to the first paint; false when this start ends without a window.
bool start_main_window(int show)
{
    if (LoadStringW(app_instance, IDS_TITLE, window_title, title_cells) == 0)
        return false;
    int already_running = 0;
    if (FAILED(check_single_instance(main_window_class, nullptr, &already_running)) ||
        already_running)
        return false;
    if (!register_main_class())
        return false;
    HWND window = CreateWindowExW(0, main_window_class, window_title, WS_CLIPCHILDREN,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  nullptr, nullptr, app_instance, nullptr);
    if (!window)
        return false;
    load_skin(window);
    update_desktop_frame();  // the status line and tooltips of the skin just loaded
    WCHAR clear_label[tape_label_cells];
    if (LoadStringW(app_instance, IDS_TAPE_CLEAR, clear_label, tape_label_cells) != 0)
        set_desktop_tape_clear_label(clear_label);
    load_tape();  // the lines of the last run
    ShowWindow(window, show);
    UpdateWindow(window);
    return true;
}

int run_message_loop()
{
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return (int)msg.wParam;
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR command_line, int show)
{
    int exit_code = 0;
    if (!compute_program_folder()) {  // before app_instance is stored: the program's own file
        MessageBoxW(nullptr, translated_text(u"Путь к программе слишком длинный"),
                    translated_text(u"Ошибка"), MB_OK);
        return 1;
    }
    load_options();
    build_format_strings();
    app_instance = instance;
    if (start_main_window(show)) {
        exit_code = run_message_loop();
        save_options();  // only after a normal run of the loop
        save_tape();
    }
    // on every path, also a start that ended early
    release_skin_pictures();
    free_item_list(currency_list);
    free_item_list(constant_list);
    return exit_code;
}
