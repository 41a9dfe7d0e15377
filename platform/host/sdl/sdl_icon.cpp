// The window's icon, read from the program's icon resource as the desktop
// shell reads an executable's: the group's directory names its images, and the
// largest 32-bit one (colour rows with alpha, then the AND mask) becomes an
// SDL surface. Other depths are left out: the program's own icon has none.
#include <SDL.h>

#include <cstring>

#include "platform/host/sdl/host_sdl.h"
#include "platform/winapi.h"

namespace {

const size_t group_header_bytes = 6;   // reserved, type, count
const size_t group_entry_bytes = 14;   // width, height, colours, reserved, planes, bits, size, id
const size_t image_header_bytes = 40;  // BITMAPINFOHEADER

HMODULE icon_module = nullptr;
WORD icon_group = 0;

unsigned read_le(const BYTE *p, int n)
{
    unsigned v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

const BYTE *resource_bytes(HMODULE module, WORD id, LPCWSTR type, DWORD *size)
{
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (!found)
        return nullptr;
    *size = SizeofResource(module, found);
    HGLOBAL loaded = LoadResource(module, found);
    return loaded ? static_cast<const BYTE *>(LockResource(loaded)) : nullptr;
}

// The image id of the group's largest 32-bit entry; 0 when there is none.
WORD largest_image(const BYTE *group, DWORD size)
{
    if (size < group_header_bytes)
        return 0;
    unsigned count = read_le(group + 4, 2);
    WORD best = 0;
    unsigned best_width = 0;
    for (unsigned i = 0; i < count && group_header_bytes + (i + 1) * group_entry_bytes <= size;
         ++i) {
        const BYTE *entry = group + group_header_bytes + i * group_entry_bytes;
        unsigned width = entry[0] ? entry[0] : 256;  // 0 stands for 256
        if (read_le(entry + 6, 2) == 32 && width > best_width) {
            best_width = width;
            best = static_cast<WORD>(read_le(entry + 12, 2));
        }
    }
    return best;
}

}  // namespace

SDL_Surface *icon_surface(HMODULE module, WORD group_id)
{
    DWORD group_size = 0, image_size = 0;
    const BYTE *group = resource_bytes(module, group_id, RT_GROUP_ICON, &group_size);
    WORD image_id = group ? largest_image(group, group_size) : 0;
    const BYTE *image = image_id ? resource_bytes(module, image_id, RT_ICON, &image_size) : nullptr;
    if (!image || image_size < image_header_bytes)
        return nullptr;
    BITMAPINFOHEADER h;
    std::memcpy(&h, image, sizeof h);
    const int max_side = 256;
    if (h.biBitCount != 32 || h.biCompression != BI_RGB || h.biWidth <= 0 || h.biWidth > max_side ||
        h.biHeight != 2 * h.biWidth)
        return nullptr;
    int side = h.biWidth;
    size_t row_bytes = static_cast<size_t>(side) * 4;
    if (h.biSize < image_header_bytes || h.biSize + row_bytes * side > image_size)
        return nullptr;
    SDL_Surface *icon = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon)
        return nullptr;
    // Blue, green, red, alpha bytes are ARGB8888 on a little-endian machine; rows are bottom-up.
    const BYTE *rows = image + h.biSize;
    for (int y = 0; y < side; ++y) {
        Uint32 *out =
            reinterpret_cast<Uint32 *>(static_cast<BYTE *>(icon->pixels) + y * icon->pitch);
        const BYTE *in = rows + (side - 1 - y) * row_bytes;
        for (int x = 0; x < side; ++x, in += 4)
            out[x] = (Uint32(in[3]) << 24) | (Uint32(in[2]) << 16) | (Uint32(in[1]) << 8) | in[0];
    }
    return icon;
}

void set_icon_resource(HMODULE module, WORD group_id)
{
    icon_module = module;
    icon_group = group_id;
    show_window_icon(host_window());  // a window already there takes it at once
}

void show_window_icon(SDL_Window *window)
{
    if (!window || !icon_module)
        return;
    if (SDL_Surface *icon = icon_surface(icon_module, icon_group)) {
        SDL_SetWindowIcon(window, icon);  // SDL keeps its own copy
        SDL_FreeSurface(icon);
    }
}
