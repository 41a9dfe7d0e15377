// Skin files and pictures built by the tests themselves, a temporary program
// folder to put them in, and a canvas to paint on.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/engine.h"
#include "platform/platform_setup.h"
#include "platform/shell/msgbox_record.h"
#include "platform/utf.h"
#include "platform/winapi.h"
#include "res/builtin_bitmaps.h"
#include "skin/skin.h"
#include "tests/platform/memory_canvas.h"

typedef std::vector<uint8_t> Bytes;

inline void put_u16(Bytes &b, unsigned v)
{
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
inline void put_u32(Bytes &b, uint32_t v)
{
    put_u16(b, v & 0xFFFF);
    put_u16(b, v >> 16);
}

// A BMP file (with its file header). Pixel (x, y), y counted from the top, is
// pixel(x, y): a colour-table index, or for 24 bits a COLORREF.
struct BmpShape {
    int width = 176;
    int height = 20;
    int depth = 8;
    int table_entries = 256;  // colour-table entries stored
    uint32_t clr_used = 0;    // biClrUsed
    uint32_t bi_size = 40;
    std::vector<uint32_t> table;  // COLORREFs; missing entries are grey levels
    uint32_t (*pixel)(int x, int y) = nullptr;
};

inline Bytes bmp_file(const BmpShape &s)
{
    size_t stride = ((size_t)s.width * s.depth + 31) / 32 * 4;
    Bytes info;
    put_u32(info, s.bi_size);
    put_u32(info, (uint32_t)s.width);
    put_u32(info, (uint32_t)s.height);
    put_u16(info, 1);
    put_u16(info, s.depth);
    put_u32(info, 0);
    put_u32(info, (uint32_t)(stride * s.height));
    put_u32(info, 2835);
    put_u32(info, 2835);
    put_u32(info, s.clr_used);
    put_u32(info, 0);
    info.resize(s.bi_size, 0);
    for (int k = 0; k < s.table_entries; ++k) {
        uint32_t c = k < (int)s.table.size() ? s.table[k] : RGB(k, k, k);
        info.push_back(GetBValue(c));
        info.push_back(GetGValue(c));
        info.push_back(GetRValue(c));
        info.push_back(0);
    }
    Bytes bits(stride * s.height, 0);
    for (int y = 0; y < s.height; ++y) {
        uint8_t *row = bits.data() + (size_t)(s.height - 1 - y) * stride;
        for (int x = 0; x < s.width; ++x) {
            uint32_t v = s.pixel ? s.pixel(x, y) : 0;
            if (s.depth == 24) {
                row[x * 3] = GetBValue(v);
                row[x * 3 + 1] = GetGValue(v);
                row[x * 3 + 2] = GetRValue(v);
            } else if (s.depth == 8) {
                row[x] = (uint8_t)v;
            } else if (s.depth == 4) {
                row[x / 2] |= (uint8_t)((v & 0xF) << (x % 2 ? 0 : 4));
            } else {
                row[x / 8] |= (uint8_t)((v & 1) << (7 - x % 8));
            }
        }
    }
    Bytes file{'B', 'M'};
    put_u32(file, (uint32_t)(14 + info.size() + bits.size()));
    put_u32(file, 0);
    put_u32(file, (uint32_t)(14 + info.size()));
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), bits.begin(), bits.end());
    return file;
}

// A skin file: key map, two colours, then sections appended in order.
struct SkinFile {
    Bytes bytes;
    explicit SkinFile(uint8_t key_byte = 7, COLORREF background = RGB(1, 2, 3),
                      COLORREF text = RGB(200, 100, 50))
    {
        for (int i = 0; i < key_map_size; ++i)
            bytes.push_back((uint8_t)(key_byte + i));
        put_u32(bytes, background);
        put_u32(bytes, text);
    }
    SkinFile &section(const Bytes &bmp)
    {
        put_u32(bytes, (uint32_t)bmp.size());
        bytes.insert(bytes.end(), bmp.begin(), bmp.end());
        return *this;
    }
    SkinFile &empty_sections(int n)
    {
        for (int i = 0; i < n; ++i)
            put_u32(bytes, 0);
        return *this;
    }
    SkinFile &raw(const Bytes &more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
};

// Every test starts from a fresh layer, the built-in resources, an empty
// temporary program folder and message boxes that answer at once.
class SkinTest : public ::testing::Test {
protected:
    std::filesystem::path folder;
    HWND window = nullptr;

    void SetUp() override
    {
        platform_reset();
        set_message_box_auto_dismiss(true);
        const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
        // one folder per process and test: CTest runs the tests side by side
        folder = std::filesystem::temp_directory_path() /
                 ("skin_test_" + std::to_string(::getpid()) + "_" + test->test_suite_name() + "_" +
                  test->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::u16string wide = wide_from_utf8(folder.string() + "/");
        wide_copy(program_folder, MAX_PATH, (LPCWSTR)wide.c_str());
        app_instance = instance_from_resources(&keypad_bitmap_resources);
        default_options();
        std::memset(&skin, 0, sizeof skin);
        std::memset(&calc_state, 0, sizeof calc_state);
        wide_copy(calc_state.entry_line, entry_line_cells, u"0");
        keypad_top = 0;
        system_font_height = 0;
        display_font = nullptr;

        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"SkinTestWindow";
        wc.hInstance = app_instance;
        RegisterClassW(&wc);
        window =
            CreateWindowExW(0, u"SkinTestWindow", u"before", 0, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, app_instance, nullptr);
    }
    void TearDown() override
    {
        release_skin_pictures();
        std::filesystem::remove_all(folder);
    }

    void write(const std::string &name, const Bytes &bytes)
    {
        std::ofstream f(folder / name, std::ios::binary);
        f.write((const char *)bytes.data(), (std::streamsize)bytes.size());
    }
    void load(const char16_t *name)
    {
        wide_copy(options.skin_name, option_name_cells, name);
        load_skin(window);
    }
    // A file skin whose section i is pictures[i] (an empty Bytes: no picture).
    void load_pictures(const std::vector<Bytes> &pictures, COLORREF background = RGB(1, 2, 3))
    {
        SkinFile file(7, background);
        for (size_t i = 0; i < skin_picture_count; ++i) {
            if (i < pictures.size() && !pictures[i].empty())
                file.section(pictures[i]);
            else
                file.empty_sections(1);
        }
        release_skin_pictures();
        write("pictures.skin", file.bytes);
        load(u"pictures");
        ASSERT_EQ(skin.use_builtin_pictures, 0);
    }
    std::string title()
    {
        WCHAR text[64] = {};
        GetWindowTextW(window, text, 64);
        return utf8_from_wide(text);
    }
    // The texts of the message boxes shown so far, each with its caption.
    std::vector<std::string> messages()
    {
        std::vector<std::string> out;
        for (const MessageBoxRecord &r : message_box_records())
            out.push_back(utf8_from_wide(r.caption) + ": " + utf8_from_wide(r.text));
        return out;
    }
    static std::string entry_text() { return utf8_from_wide(calc_state.entry_line); }
};

// A memory DC as large as the client area of the phone screen.
struct Canvas : MemoryCanvas {
    RECT client;

    Canvas(int w, int h, COLORREF fill = RGB(255, 255, 255))
        : MemoryCanvas(w, h, fill), client{0, 0, w, h}
    {
    }
    // How many pixels of the rectangle have the colour.
    int count(const RECT &r, COLORREF c) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += at(x, y) == c;
        return n;
    }
};
