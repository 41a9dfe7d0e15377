// The window's icon from an icon group: the largest 32-bit image, rows turned
// top-down with their alpha, and nothing from a group or image that is not whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/host/sdl/host_sdl.h"
#include "platform/kernel/resource.h"

namespace {

// A group entry: width, height, colours, reserved, planes, bits, bytes, image id.
void add_entry(std::vector<BYTE> &group, BYTE side, WORD bits, DWORD bytes, WORD id)
{
    const BYTE entry[14] = {side,
                            side,
                            0,
                            0,
                            1,
                            0,
                            BYTE(bits),
                            BYTE(bits >> 8),
                            BYTE(bytes),
                            BYTE(bytes >> 8),
                            BYTE(bytes >> 16),
                            BYTE(bytes >> 24),
                            BYTE(id),
                            BYTE(id >> 8)};
    group.insert(group.end(), entry, entry + 14);
}

// A 32-bit icon image of side x side: header, bottom-up blue-green-red-alpha
// rows whose pixel (x, y from the top) is {x, y, 7, alpha 200 + x}, then the mask.
std::vector<BYTE> icon_image(int side)
{
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = side;
    h.biHeight = 2 * side;
    h.biPlanes = 1;
    h.biBitCount = 32;
    const BYTE *header = reinterpret_cast<const BYTE *>(&h);
    std::vector<BYTE> out;
    out.reserve(sizeof h + static_cast<size_t>(side) * side * 4 + static_cast<size_t>(side) * 4);
    out.insert(out.end(), header, header + sizeof h);
    for (int row = 0; row < side; ++row) {
        int y = side - 1 - row;
        for (int x = 0; x < side; ++x) {
            const BYTE pixel[4] = {7, BYTE(y), BYTE(x), BYTE(200 + x)};
            out.insert(out.end(), pixel, pixel + 4);
        }
    }
    out.insert(out.end(), static_cast<size_t>(side) * 4, 0);  // the AND mask, rows of 4 bytes
    return out;
}

struct IconResources {
    std::vector<BYTE> group{0, 0, 1, 0, 0, 0};  // reserved, type icon, count (set below)
    std::vector<BYTE> small = icon_image(2), large = icon_image(3);
    std::vector<ResourceEntry> entries;
    ResourceTable table{};

    HMODULE module()
    {
        group[4] = BYTE((group.size() - 6) / 14);
        entries = {{14, 50, group.data(), DWORD(group.size())},
                   {3, 1, small.data(), DWORD(small.size())},
                   {3, 2, large.data(), DWORD(large.size())}};
        table = ResourceTable{entries.data(), entries.size(), nullptr};
        return reinterpret_cast<HMODULE>(instance_from_resources(&table));
    }
};

TEST(WindowIcon, TakesTheLargest32BitImageTopDownWithItsAlpha)
{
    static IconResources r;  // the layer keeps the tables it has handed out an instance for
    add_entry(r.group, 2, 32, DWORD(r.small.size()), 1);
    add_entry(r.group, 16, 24, 100, 9);  // larger, but of a depth the icon does not take
    add_entry(r.group, 3, 32, DWORD(r.large.size()), 2);
    SDL_Surface *icon = icon_surface(r.module(), 50);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, 3);
    EXPECT_EQ(icon->h, 3);
    ASSERT_EQ(icon->format->format, (Uint32)SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            Uint32 pixel = reinterpret_cast<const Uint32 *>(
                static_cast<const BYTE *>(icon->pixels) + y * icon->pitch)[x];
            EXPECT_EQ(pixel, (Uint32(200 + x) << 24) | (Uint32(x) << 16) | (Uint32(y) << 8) | 7)
                << x << "," << y;
        }
    SDL_FreeSurface(icon);
}

TEST(WindowIcon, NothingFromWhatIsNotWhole)
{
    struct Case {
        const char *name;
        size_t cut_group;  // bytes taken off the group
        size_t cut_image;  // bytes taken off the 3 x 3 image
        WORD group_id;
    };
    const Case cases[] = {
        {"no such group", 0, 0, 51},
        {"a group cut inside its entry", 1, 0, 50},
        {"an image one byte short of its colour rows", 0, 3 * 4 + 1, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        static IconResources r[3];
        IconResources &res = r[&c - cases];
        add_entry(res.group, 3, 32, DWORD(res.large.size()), 2);
        HMODULE module = res.module();
        res.entries[0].size -= DWORD(c.cut_group);
        res.entries[2].size -= DWORD(c.cut_image);
        EXPECT_EQ(icon_surface(module, c.group_id), nullptr);
    }
}

}  // namespace
