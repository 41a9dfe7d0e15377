// Skin files and the built-in skin: load_skin reads <name>.skin from the
// program folder (key map, two colours, five length-prefixed BMP files) and
// falls back to the built-in skin on any failure, with one message.
#include <cstring>

#include "settings/options.h"
#include "skin/skin.h"
#include "ui/program_file.h"

Skin skin;

static void reset_skin() { skin = Skin{}; }
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_skin);

namespace {

const WCHAR error_caption[] = TRANSLATABLE(u"Ошибка");
const WCHAR builtin_title[] = u"Vaze Dido";
const WCHAR file_title_prefix[] = u"Calc - ";
const WCHAR skin_extension[] = u".skin";
const DWORD bmp_file_header_size = 14;
// No keypad picture comes near this; a larger length is a damaged file, refused
// before any memory is taken for it.
const DWORD max_picture_block = 16u << 20;  // bytes

void skin_message(LPCWSTR text)
{
    MessageBoxW(nullptr, translated_text(text), translated_text(error_caption), MB_OK);
}

void set_skin_title(HWND window, LPCWSTR name)
{
    size_t length = wide_length(file_title_prefix) + wide_length(name) + 1;
    LPWSTR title = (LPWSTR)LocalAlloc(LMEM_FIXED, length * sizeof(WCHAR));
    if (!title)
        return;  // the title stays as it was; the skin still loads
    wide_copy(title, length, file_title_prefix);
    wide_copy(title + wide_length(title), length - wide_length(title), name);
    SetWindowTextW(window, title);
    LocalFree(title);
}

// A block of a picture, stored in its slot at once so a fallback frees it too.
BYTE *allocate_block(DWORD size)
{
    if (size > max_picture_block)
        return nullptr;
    // A block of 0 bytes is still a block: the slot counts as filled.
    return (BYTE *)LocalAlloc(LMEM_FIXED, size ? size : 1);
}

}  // namespace

bool read_exact(HANDLE file, void *buffer, DWORD n)
{
    DWORD read = 0;
    if (ReadFile(file, buffer, n, &read, nullptr) && read == n)
        return true;
    skin_message(TRANSLATABLE(u"Загрузка скина"));
    return false;
}

void release_skin_picture(int i)
{
    SkinPicture &p = skin.pictures[i];
    if (p.info)
        LocalFree(p.info);
    if (p.bits)
        LocalFree(p.bits);
    p = SkinPicture{};
}

void release_skin_pictures()
{
    for (int i = 0; i < skin_picture_count; ++i)
        release_skin_picture(i);
}

bool read_skin_picture(int i, HANDLE file)
{
    DWORD length = 0;
    if (!read_exact(file, &length, sizeof length))
        return false;
    if (length == 0) {
        release_skin_picture(i);
        return true;
    }
    BITMAPFILEHEADER header;
    if (!read_exact(file, &header, sizeof header))
        return false;
    SkinPicture &p = skin.pictures[i];
    // Sizes below 0 (bfOffBits under 14 or past the section) cannot be had.
    bool sizes_valid = header.bfOffBits >= bmp_file_header_size && header.bfOffBits <= length;
    DWORD info_size = header.bfOffBits - bmp_file_header_size;
    p.info = sizes_valid ? allocate_block(info_size) : nullptr;
    if (!p.info) {
        skin_message(TRANSLATABLE(u"Недостаточно памяти"));
        return false;
    }
    p.info_size = info_size;
    if (!read_exact(file, p.info, info_size))
        return false;
    DWORD bits_size = length - header.bfOffBits;
    p.bits = allocate_block(bits_size);
    if (!p.bits) {
        skin_message(TRANSLATABLE(u"Недостаточно памяти"));
        return false;
    }
    p.bits_size = bits_size;
    return read_exact(file, p.bits, bits_size);
}

void load_builtin_skin()
{
    std::memcpy(skin.key_map, builtin_key_map, sizeof skin.key_map);
    skin.use_builtin_pictures = 1;
    release_skin_pictures();
    skin.display_background = 0;
    skin.display_text_colour = 0;
}

void load_skin(HWND window)
{
    if (options.skin_name[0] == 0) {
        load_builtin_skin();
        SetWindowTextW(window, builtin_title);
        return;
    }
    // Only a plain file name may become a path; anything else names no skin.
    bool plain = is_plain_file_name(options.skin_name, option_name_cells);
    WCHAR name[option_name_cells];
    wide_copy(name, option_name_cells, options.skin_name);
    set_skin_title(window, name);

    LPWSTR path = plain ? program_file_path(name, skin_extension) : nullptr;
    HANDLE file = !path ? INVALID_HANDLE_VALUE
                        : CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    LocalFree(path);
    if (file == INVALID_HANDLE_VALUE) {
        skin_message(TRANSLATABLE(u"Скин не найден"));
        load_builtin_skin();
        return;
    }

    skin.use_builtin_pictures = 0;
    if (!read_exact(file, skin.key_map, sizeof skin.key_map) ||
        !read_exact(file, &skin.display_background, sizeof skin.display_background) ||
        !read_exact(file, &skin.display_text_colour, sizeof skin.display_text_colour)) {
        CloseHandle(file);
        load_builtin_skin();
        return;
    }
    for (int i = 0; i < skin_picture_count; ++i) {
        if (!read_skin_picture(i, file)) {
            load_builtin_skin();
            CloseHandle(file);
            return;
        }
    }
    CloseHandle(file);
}
