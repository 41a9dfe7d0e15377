// Skin files of any content: loading them and drawing every layer must read
// nothing outside the file's blocks. Link it with one build's
// skin/keypad_picture_<build>.cpp, the calculator's libraries and the headless
// host, built with -fsanitize=fuzzer,address,undefined.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/engine.h"
#include "platform/internal/msgbox_record.h"
#include "platform/platform_setup.h"
#include "platform/utf.h"
#include "res/keypad_bitmaps.h"
#include "skin/skin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static std::string folder = [] {
        char pattern[] = "/tmp/skin_fuzz_XXXXXX";
        return std::string(mkdtemp(pattern)) + "/";
    }();
    static bool once = [] {
        platform_reset();
        set_message_box_auto_dismiss(true);
        return true;
    }();
    (void)once;
    clear_message_box_records();
    std::u16string wide = wide_from_utf8(folder);
    wide_copy(program_folder, MAX_PATH, (LPCWSTR)wide.c_str());
    app_instance = instance_from_resources(&keypad_bitmap_resources);
    default_options();
    wide_copy(options.skin_name, option_name_cells, u"f");
    FILE *f = std::fopen((folder + "f.skin").c_str(), "wb");
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    static HWND window = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"Fuzz";
        RegisterClassW(&wc);
        return CreateWindowExW(0, u"Fuzz", u"", 0, 0, 0, 176, 180, nullptr, nullptr, nullptr, nullptr);
    }();
    load_skin(window);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 176, 180);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int layer = 0; layer < 5; ++layer) {
        calc_state.keypad_layer = layer;
        RECT rect{0, 0, 176, 180};
        // the built-in pictures are not input: only file pictures are drawn
        if (!skin.use_builtin_pictures)
            draw_keypad_picture(dc, rect);
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    release_skin_pictures();
    return 0;
}
