// Keypad canvases into BMP files: the canvas becomes the skin maker's image and
// encode_bmp makes the bytes.
#include "tools/keypad_art/canvas_bmp.h"

#include <cstdio>
#include <unordered_set>

#include "tools/skin_maker/bmp_writer.h"

namespace keypad_art {

namespace {

// Packs a colour as 0xRRGGBB, so {210, 221, 242} gives 0xD2DDF2; a channel outside 0..255 would
// spill into its neighbours. The file's pixels and the colour count both use it.
uint32_t pixel_of(const Rgb &p) { return (uint32_t)p.r << 16 | p.g << 8 | p.b; }

}  // namespace

bool write_canvas_bmp(const std::string &path, const Canvas &canvas, int depth)
{
    skin_maker::Image image = skin_maker::blank_image(picture_width, picture_height);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = pixel_of(canvas.pixels[i]);
    std::vector<uint8_t> bmp;
    std::string error;
    // Encoding comes before fopen, so a picture that cannot be encoded leaves a file already at
    // path untouched.
    if (!skin_maker::encode_bmp(image, depth, &bmp, &error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    FILE *f = std::fopen(path.c_str(), "wb");
    bool written = f && std::fwrite(bmp.data(), 1, bmp.size(), f) == bmp.size();
    // Buffered bytes may reach the disk only here, so a failed close counts as a failed write.
    if (f && std::fclose(f) != 0)
        written = false;
    if (!written)
        std::perror(path.c_str());
    return written;
}

size_t canvas_colours(const Canvas &canvas)
{
    std::unordered_set<uint32_t> colours;
    for (const Rgb &p : canvas.pixels)
        colours.insert(pixel_of(p));
    return colours.size();
}

}  // namespace keypad_art
