// Writes the program's icon as PNG files of the desktop's usual sizes, from
// the icon resource the window shows: make_icons FOLDER writes
// FOLDER/<N>x<N>/calculator.png for each size, and FOLDER/calculator.ico, the
// Windows programs' icon (16 to 256 pixels). A size s is the image magnified
// by s/g and averaged over blocks of 32/g pixels (g = gcd(s, 32)), so whole
// multiples stay sharp and the others are an exact area average.
#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "res/resources.h"

namespace {

const int sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
const int ico_sizes[] = {16, 24, 32, 48, 64, 256};
const size_t header_bytes = 40;  // BITMAPINFOHEADER before the colour rows

struct Image {
    int side = 0;
    std::vector<uint8_t> rgba;  // rows top-down, straight alpha
};

unsigned read_le(const uint8_t *p, int n)
{
    unsigned v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// The 32-bit image of the icon resource: BGRA rows bottom-up, then the mask.
bool read_icon(Image &out)
{
    const uint8_t *p = program_icon_image;
    if (program_icon_image_size < header_bytes)
        return false;
    int width = (int)read_le(p + 4, 4), height = (int)read_le(p + 8, 4),
        bits = (int)read_le(p + 14, 2);
    if (bits != 32 || width <= 0 || width > 256 || height != 2 * width ||
        header_bytes + (size_t)width * width * 4 > program_icon_image_size)
        return false;
    out.side = width;
    out.rgba.resize((size_t)width * width * 4);
    for (int y = 0; y < width; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t *from = p + header_bytes + ((size_t)(width - 1 - y) * width + x) * 4;
            uint8_t *to = &out.rgba[((size_t)y * width + x) * 4];
            to[0] = from[2], to[1] = from[1], to[2] = from[0], to[3] = from[3];
        }
    return true;
}

Image resized(const Image &in, int side)
{
    int g = std::gcd(side, in.side), up = side / g, down = in.side / g;
    Image out;
    out.side = side;
    out.rgba.resize((size_t)side * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // the block of the magnified image under this pixel, in source pixels
            double sum[4] = {0, 0, 0, 0};
            for (int by = 0; by < down; ++by)
                for (int bx = 0; bx < down; ++bx) {
                    int sx = (x * down + bx) / up, sy = (y * down + by) / up;
                    const uint8_t *q = &in.rgba[((size_t)sy * in.side + sx) * 4];
                    double a = q[3] / 255.0;  // colour weighted by coverage
                    sum[0] += q[0] * a, sum[1] += q[1] * a, sum[2] += q[2] * a, sum[3] += a;
                }
            uint8_t *to = &out.rgba[((size_t)y * side + x) * 4];
            for (int c = 0; c < 3; ++c)
                to[c] = (uint8_t)(sum[3] > 0 ? sum[c] / sum[3] + 0.5 : 0);
            to[3] = (uint8_t)(sum[3] * 255.0 / (down * down) + 0.5);
        }
    return out;
}

bool write_png(const std::string &path, const Image &image)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info && !setjmp(png_jmpbuf(png));
    if (ok) {
        png_init_io(png, f);
        png_set_IHDR(png, info, image.side, image.side, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < image.side; ++y)
            png_write_row(png, &image.rgba[(size_t)y * image.side * 4]);
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0 && ok;
}

void put_le(std::vector<uint8_t> &out, unsigned v, int n)
{
    for (int i = 0; i < n; ++i)
        out.push_back((uint8_t)(v >> (8 * i)));
}

// One image of an .ico file: the header, BGRA rows bottom-up, and an empty
// mask (the alpha says what shows), as the icon resource itself is laid out.
std::vector<uint8_t> ico_image(const Image &image)
{
    std::vector<uint8_t> out;
    const int side = image.side, mask_row = (side + 31) / 32 * 4;
    put_le(out, (unsigned)header_bytes, 4);
    put_le(out, (unsigned)side, 4);
    put_le(out, (unsigned)side * 2, 4);  // colour and mask
    put_le(out, 1, 2);
    put_le(out, 32, 2);
    for (int i = 0; i < 6; ++i)
        put_le(out, 0, 4);
    for (int y = side - 1; y >= 0; --y)
        for (int x = 0; x < side; ++x) {
            const uint8_t *p = &image.rgba[((size_t)y * side + x) * 4];
            out.insert(out.end(), {p[2], p[1], p[0], p[3]});
        }
    out.insert(out.end(), (size_t)mask_row * side, 0);
    return out;
}

// The directory of ico_sizes, then the images.
bool write_ico(const std::string &path, const Image &icon)
{
    std::vector<std::vector<uint8_t>> images;
    for (int side : ico_sizes)
        images.push_back(ico_image(resized(icon, side)));
    std::vector<uint8_t> out;
    put_le(out, 0, 2);
    put_le(out, 1, 2);  // an icon
    put_le(out, (unsigned)images.size(), 2);
    size_t offset = 6 + 16 * images.size();
    for (size_t i = 0; i < images.size(); ++i) {
        int side = ico_sizes[i];
        out.push_back((uint8_t)(side == 256 ? 0 : side));  // 0 stands for 256
        out.push_back((uint8_t)(side == 256 ? 0 : side));
        put_le(out, 0, 2);  // no palette, reserved
        put_le(out, 1, 2);  // planes
        put_le(out, 32, 2);
        put_le(out, (unsigned)images[i].size(), 4);
        put_le(out, (unsigned)offset, 4);
        offset += images[i].size();
    }
    for (const auto &image : images)
        out.insert(out.end(), image.begin(), image.end());
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons FOLDER\n");
        return 2;
    }
    Image icon;
    if (!read_icon(icon)) {
        std::fprintf(stderr, "make_icons: the icon resource holds no 32-bit image\n");
        return 1;
    }
    for (int side : sizes) {
        std::string folder =
            std::string(argv[1]) + "/" + std::to_string(side) + "x" + std::to_string(side);
        mkdir(argv[1], 0755);
        mkdir(folder.c_str(), 0755);
        if (!write_png(folder + "/calculator.png", resized(icon, side))) {
            std::fprintf(stderr, "make_icons: cannot write %s/calculator.png\n", folder.c_str());
            return 1;
        }
    }
    if (!write_ico(std::string(argv[1]) + "/calculator.ico", icon)) {
        std::fprintf(stderr, "make_icons: cannot write %s/calculator.ico\n", argv[1]);
        return 1;
    }
    return 0;
}
