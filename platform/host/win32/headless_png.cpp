// The headless framebuffer written as a PNG file (8-bit RGB) where there is no
// libpng (the Windows build): the image data in stored, uncompressed deflate
// blocks, which every PNG reader takes.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/host/headless/headless.h"

namespace {

// Builds the whole PNG in memory and writes it in one go. headless_capture_png turns the frame's
// rows into raw bytes, zlib_stored wraps them as a zlib stream, and chunk frames each part with
// its length and checksum. crc_of returns its value without the final inversion, so chunk applies
// it.
uint32_t crc_of(const uint8_t *data, size_t n, uint32_t crc = 0xFFFFFFFFu)
{
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc;
}

void put32(std::vector<uint8_t> &out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

void chunk(std::vector<uint8_t> &out, const char type[5], const std::vector<uint8_t> &data)
{
    // The length counts the data alone, while the checksum also covers the four type letters;
    // hence start is taken after the length is written.
    put32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc_of(out.data() + start, out.size() - start) ^ 0xFFFFFFFFu);
}

// A zlib stream of stored blocks around raw.
std::vector<uint8_t> zlib_stored(const std::vector<uint8_t> &raw)
{
    std::vector<uint8_t> z{0x78, 0x01};
    size_t at = 0;
    // The body runs at least once, so even empty input gets its final block.
    do {
        // A stored block's length has 16 bits. A 320 x 240 frame gives 240 * 961 = 230640 bytes:
        // three blocks of 65535, then one of 34035 marked as last.
        size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        // The length is repeated with its bits inverted, low byte first like the length itself.
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<ptrdiff_t>(at),
                 raw.begin() + static_cast<ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // Adler-32 runs over the raw bytes without the block headers, and goes out high byte first.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    return z;
}

}  // namespace

bool headless_capture_png(const std::string &path)
{
    const Surface &frame = headless_screen();
    if (frame.width <= 0 || frame.height <= 0)
        return false;
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(frame.height) * (1 + 3 * static_cast<size_t>(frame.width)));
    for (int y = 0; y < frame.height; y++) {
        raw.push_back(0);  // no filter
        const uint32_t *p = frame.row(y);
        for (int x = 0; x < frame.width; x++) {
            // A pixel holds red in bits 16 to 23, then green, then blue; the top byte is dropped.
            raw.push_back(static_cast<uint8_t>(p[x] >> 16));
            raw.push_back(static_cast<uint8_t>(p[x] >> 8));
            raw.push_back(static_cast<uint8_t>(p[x]));
        }
    }
    std::vector<uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(frame.width));
    put32(header, static_cast<uint32_t>(frame.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", zlib_stored(raw));
    chunk(file, "IEND", {});
    FILE *out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    bool ok = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose comes first in the test so that the file is closed even after a short write; its
    // flush can fail too.
    return std::fclose(out) == 0 && ok;
}
