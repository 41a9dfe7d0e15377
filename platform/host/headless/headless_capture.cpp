// The headless framebuffer written as a PNG file (8-bit RGB).
#include <png.h>
#include <cstdio>
#include <vector>

#include "platform/host/headless/headless.h"

// Encodes the last presented frame as a PNG through libpng, row by row, and returns true when both
// the encoding and the closing of the file succeeded. A frame without pixels returns false before
// the path is opened, so an existing file there is left as it was.
bool headless_capture_png(const std::string &path)
{
    const Surface &frame = headless_screen();
    if (frame.width <= 0 || frame.height <= 0)
        return false;
    FILE *file = fopen(path.c_str(), "wbe");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool ok = false;  // survives libpng's longjmp on an error
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(static_cast<size_t>(frame.width) * 3);
        for (int y = 0; y < frame.height; y++) {
            const uint32_t *p = frame.row(y);
            for (int x = 0; x < frame.width; x++) {
                // The cast keeps the low eight bits of each shift: a pixel 0x00123456 becomes the
                // bytes 0x12, 0x34, 0x56.
                row[x * 3 + 0] = static_cast<png_byte>(p[x] >> 16);
                row[x * 3 + 1] = static_cast<png_byte>(p[x] >> 8);
                row[x * 3 + 2] = static_cast<png_byte>(p[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose comes first in the test so that the file is closed even when ok is false; buffered
    // data that cannot be written out at this point also makes the result false.
    return fclose(file) == 0 && ok;
}
