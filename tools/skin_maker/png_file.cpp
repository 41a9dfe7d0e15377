// PNG reading and writing with libpng's simplified interface, which reports
// every failure through the image's message instead of a long jump.
#include "tools/skin_maker/png_file.h"

#include <png.h>

#include <cstring>

namespace skin_maker {

namespace {

// Moves pictures between PNG files and Image through libpng's png_image. Both readers start from
// fresh_image, let libpng read the header from memory or from a file, and pass the open png_image
// to finish. That function checks the size, has the pixels decoded to RGB bytes and packs them
// into an Image; it also frees the png_image when it refuses one, so its callers must not.
// write_png goes the other way, unpacking the pixels to RGB bytes first.
bool finish(png_image *png, uint32_t matte, bool any_size, Image *image, std::string *error)
{
    if (!any_size && png->width != (png_uint_32)picture_width) {
        *error = "the picture is " + std::to_string(png->width) + " pixels wide, not " +
                 std::to_string(picture_width);
        png_image_free(png);
        return false;
    }
    // Only the header has been read so far, so this bounds the buffer below before it is
    // allocated, even when any_size is set.
    if (png->height < 1 || png->height > (png_uint_32)picture_height_max ||
        png->width > (png_uint_32)picture_height_max) {
        *error = "the picture is " + std::to_string(png->height) + " rows high (1 to " +
                 std::to_string(picture_height_max) + ")";
        png_image_free(png);
        return false;
    }
    // The format must be set before PNG_IMAGE_SIZE, which works out the buffer's size from it:
    // three bytes per pixel here.
    png->format = PNG_FORMAT_RGB;
    png_color background = {(png_byte)(matte >> 16), (png_byte)(matte >> 8), (png_byte)matte};
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(*png));
    // A row stride of 0 means rows packed without gaps, which the i * 3 indexing below relies on.
    // RGB output needs no colour map, hence the nullptr.
    if (!png_image_finish_read(png, &background, rgb.data(), 0, nullptr)) {
        *error = std::string("unreadable PNG: ") + png->message;
        png_image_free(png);
        return false;
    }
    Image out = blank_image((int)png->width, (int)png->height);
    for (size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = (uint32_t)rgb[i * 3] << 16 | rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2];
    *image = std::move(out);
    return true;
}

png_image fresh_image()
{
    png_image png;
    // libpng expects the structure zeroed, with the version set, before its first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    return png;
}

}  // namespace

bool read_png(const std::vector<uint8_t> &bytes, uint32_t matte, Image *image, std::string *error)
{
    png_image png = fresh_image();
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        *error = std::string("unreadable PNG: ") + png.message;
        png_image_free(&png);
        return false;
    }
    return finish(&png, matte, false, image, error);
}

bool read_png_any_size(const std::string &path, Image *image, std::string *error)
{
    png_image png = fresh_image();
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        *error = std::string("unreadable PNG: ") + png.message;
        png_image_free(&png);
        return false;
    }
    // There is no matte to choose here, so transparent pixels are laid over black.
    return finish(&png, 0, true, image, error);
}

bool write_png(const std::string &path, const Image &image, std::string *error)
{
    png_image png = fresh_image();
    png.width = (png_uint_32)image.width;
    png.height = (png_uint_32)image.height;
    png.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb;
    // Red goes first, the reverse of the byte order in a BMP: 0xD2DDF2 becomes D2 DD F2.
    for (uint32_t p : image.pixels) {
        rgb.push_back((uint8_t)(p >> 16));
        rgb.push_back((uint8_t)(p >> 8));
        rgb.push_back((uint8_t)p);
    }
    if (!png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        *error = std::string("cannot write ") + path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

}  // namespace skin_maker
