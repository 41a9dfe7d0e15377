// Writes the program's icon as PNG files of the desktop's usual sizes, from
// the icon resource the window shows: make_icons FOLDER writes
// FOLDER/<N>x<N>/calculator.png for each size. A size s is the image magnified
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
    return 0;
}
