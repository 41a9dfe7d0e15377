// BMP decoding. Every offset and count comes from the file, so each is checked
// against the bytes that are really there before it is used.
#include "tools/skin_maker/bmp_reader.h"

#include <array>

namespace skin_maker {

namespace {

// biCompression values
const uint32_t bi_rgb = 0, bi_rle8 = 1, bi_rle4 = 2, bi_bitfields = 3, bi_alphabitfields = 6;
const uint32_t core_header_size = 12;  // the old OS/2 header: 16-bit sizes, 3-byte table entries

// has compares n with the bytes left after at rather than adding the two, so a huge offset or
// length from the file cannot wrap round and pass. u16 and u32 read little-endian values and check
// nothing themselves: a caller must have called has for those bytes first.
struct Reader {
    const std::vector<uint8_t> &bytes;
    bool has(size_t at, size_t n) const { return at <= bytes.size() && n <= bytes.size() - at; }
    uint32_t u16(size_t at) const { return bytes[at] | bytes[at + 1] << 8; }
    uint32_t u32(size_t at) const { return u16(at) | u16(at + 2) << 16; }
};

// Fields of both header forms in one shape. height is kept without its sign, which moves to
// top_down. check_kind and decode_bmp must pass these values before decode_rows or decode_runs
// relies on them.
struct Header {
    uint32_t size = 0;
    int64_t width = 0, height = 0;
    bool top_down = false;
    uint32_t bit_count = 0, compression = bi_rgb, clr_used = 0;
    std::array<uint32_t, 3> masks = {0, 0, 0};  // red, green, blue of 16 and 32 bits
    size_t table_at = 0;                        // offset of the colour table in the file
    size_t table_entry_size = 4;
};

// Returns false so that a check can report and leave in one statement. error is written without a
// null test, so callers must pass a string.
bool fail(std::string *error, const std::string &why)
{
    *error = why;
    return false;
}

bool read_header(const Reader &r, Header *h, std::string *error)
{
    const size_t at = 14;
    if (r.bytes.size() < 2 || r.bytes[0] != 'B' || r.bytes[1] != 'M')
        return fail(error, "not a BMP file");
    if (!r.has(at, 4))
        return fail(error, "BMP file cut short in its header");
    h->size = r.u32(at);
    if (h->size != core_header_size && h->size < 40)
        return fail(error, "unknown BMP info header of " + std::to_string(h->size) + " bytes");
    if (!r.has(at, h->size))
        return fail(error, "BMP file cut short in its header");
    // The short header has no compression or colour count field, so those keep their defaults:
    // plain rows and a full table of 3-byte entries.
    if (h->size == core_header_size) {
        h->width = r.u16(at + 4);
        h->height = r.u16(at + 6);
        h->bit_count = r.u16(at + 10);
        h->table_entry_size = 3;
    } else {
        h->width = (int32_t)r.u32(at + 4);
        int32_t height = (int32_t)r.u32(at + 8);
        h->top_down = height < 0;
        // Widened before the sign changes, because -2147483648 has no positive counterpart in 32
        // bits.
        h->height = height < 0 ? -(int64_t)height : height;
        h->bit_count = r.u16(at + 14);
        h->compression = r.u32(at + 16);
        h->clr_used = r.u32(at + 32);
    }
    h->table_at = at + h->size;
    if (h->compression == bi_bitfields || h->compression == bi_alphabitfields) {
        // a 40-byte header keeps the masks after it; the larger ones inside
        size_t masks_at = at + 40;
        // Masks that follow the header push the colour table back by three 4-byte values, or by
        // four with an alpha mask. The alpha mask itself is not read.
        if (h->size == 40)
            h->table_at += h->compression == bi_alphabitfields ? 16 : 12;
        if (!r.has(masks_at, 12))
            return fail(error, "BMP file cut short in its bit fields");
        for (int i = 0; i < 3; ++i)
            h->masks[i] = r.u32(masks_at + 4 * i);
    } else if (h->bit_count == 16) {
        h->masks = {0x7C00, 0x03E0, 0x001F};  // 5 bits each
    } else {
        // Also set for depths that never use masks, so that the empty-mask test in check_kind
        // passes for them.
        h->masks = {0xFF0000, 0x00FF00, 0x0000FF};
    }
    return true;
}

bool check_kind(const Header &h, std::string *error)
{
    const uint32_t b = h.bit_count, c = h.compression;
    bool known = (c == bi_rgb && (b == 1 || b == 4 || b == 8 || b == 16 || b == 24 || b == 32)) ||
                 (c == bi_rle8 && b == 8) || (c == bi_rle4 && b == 4) ||
                 ((c == bi_bitfields || c == bi_alphabitfields) && (b == 16 || b == 32));
    if (!known)
        return fail(error, "unsupported BMP: " + std::to_string(b) +
                               " bits per pixel, compression " + std::to_string(c));
    if ((c == bi_rle8 || c == bi_rle4) && h.top_down)
        return fail(error, "a run-length coded BMP cannot have top-down rows");
    // channel searches for the lowest set bit of a mask and would find no end in a mask of zero.
    for (uint32_t m : h.masks)
        if (m == 0)
            return fail(error, "a BMP bit field mask is empty");
    return true;
}

bool read_table(const Reader &r, const Header &h, std::vector<uint32_t> *table, std::string *error)
{
    // Deeper pixels hold their colour themselves; the table stays empty even if the file has one.
    if (h.bit_count > 8)
        return true;
    size_t entries = (size_t)1 << h.bit_count;
    // Only a smaller count shortens the table; zero or too large a count means the full size. With
    // 8 bits and clr_used 16, 16 entries are read, and table_colour covers indexes from 16 up.
    if (h.clr_used != 0 && h.clr_used < entries)
        entries = h.clr_used;
    if (!r.has(h.table_at, entries * h.table_entry_size))
        return fail(error, "BMP colour table cut short");
    for (size_t k = 0; k < entries; ++k) {
        size_t e = h.table_at + k * h.table_entry_size;
        // Entries are stored blue, green, red and become 0xRRGGBB; a fourth byte, if there is one,
        // is ignored.
        table->push_back((uint32_t)r.bytes[e + 2] << 16 | r.bytes[e + 1] << 8 | r.bytes[e]);
    }
    return true;
}

uint32_t table_colour(const std::vector<uint32_t> &table, unsigned index)
{
    return index < table.size() ? table[index] : 0;  // an index past the table shows black
}

// One channel of a bit-field pixel, scaled to 0 ... 255.
uint32_t channel(uint32_t pixel, uint32_t mask)
{
    int shift = 0;
    while (!(mask >> shift & 1))
        ++shift;
    uint32_t max = mask >> shift;
    // Adding max / 2 rounds to nearest. With mask 0x7C00, max is 31 and a field of 16 gives (16 *
    // 255 + 15) / 31 = 132. The product is 64-bit because a wide mask times 255 overflows 32 bits.
    return (uint32_t)(((uint64_t)((pixel & mask) >> shift) * 255 + max / 2) / max);
}

// Reads pixels without bounds checks; decode_bmp has already made sure that all rows lie within
// the file.
void decode_rows(const Reader &r, const Header &h, size_t bits_at,
                 const std::vector<uint32_t> &table, Image *image)
{
    // Rows are padded to whole 32-bit units: 10 pixels of 24 bits are 240 bits, and (240 + 31) /
    // 32 * 4 gives 32 bytes.
    const size_t stride = ((size_t)h.width * h.bit_count + 31) / 32 * 4;
    for (int row = 0; row < image->height; ++row) {
        const uint8_t *p = r.bytes.data() + bits_at + (size_t)row * stride;
        int y = h.top_down ? row : image->height - 1 - row;
        for (int x = 0; x < image->width; ++x) {
            uint32_t colour;
            switch (h.bit_count) {
            // The leftmost pixel sits in the highest bit, and for 4 bits in the high half of the
            // byte.
            case 1: colour = table_colour(table, p[x / 8] >> (7 - x % 8) & 1); break;
            case 4: colour = table_colour(table, p[x / 2] >> (x % 2 ? 0 : 4) & 0xF); break;
            case 8: colour = table_colour(table, p[x]); break;
            case 24: colour = (uint32_t)p[x * 3 + 2] << 16 | p[x * 3 + 1] << 8 | p[x * 3]; break;
            default: {
                uint32_t v = h.bit_count == 16 ? (uint32_t)(p[x * 2] | p[x * 2 + 1] << 8)
                                               : r.u32(bits_at + (size_t)row * stride + x * 4);
                colour = channel(v, h.masks[0]) << 16 | channel(v, h.masks[1]) << 8 |
                         channel(v, h.masks[2]);
            }
            }
            image->at(x, y) = colour;
        }
    }
}

// Run-length coded rows (bottom-up). Pixels the runs skip keep colour-table entry 0;
// runs past a row's end or past the last row are dropped.
bool decode_runs(const Reader &r, const Header &h, size_t at, const std::vector<uint32_t> &table,
                 Image *image, std::string *error)
{
    const bool four = h.compression == bi_rle4;
    int x = 0, y = 0;  // y counted from the bottom row
    auto put = [&](unsigned index) {
        if (x < image->width && y < image->height)
            image->at(x, image->height - 1 - y) = table_colour(table, index);
        // Advances even when nothing was drawn, so a run that crosses the right edge is clipped
        // and does not wrap into the next row.
        ++x;
    };
    for (;;) {
        if (!r.has(at, 2))
            return fail(error, "run-length coded BMP ends without its end mark");
        unsigned count = r.bytes[at], value = r.bytes[at + 1];
        at += 2;
        if (count > 0) {
            // With 4 bits the two halves of value alternate, high half first: count 5 and value
            // 0xA3 give A, 3, A, 3, A.
            for (unsigned i = 0; i < count; ++i)
                put(four ? (i % 2 ? value & 0xF : value >> 4) : value);
        } else if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of picture
            return true;
        } else if (value == 2) {  // move right and up
            if (!r.has(at, 2))
                return fail(error, "run-length coded BMP cut short");
            x += r.bytes[at];
            y += r.bytes[at + 1];
            at += 2;
        } else {  // a literal run of value pixels, padded to a 16-bit boundary
            // Five 4-bit pixels take 3 bytes and one byte of padding, so at moves on by 4.
            size_t n = four ? (value + 1) / 2 : value;
            if (!r.has(at, n))
                return fail(error, "run-length coded BMP cut short");
            for (unsigned i = 0; i < value; ++i) {
                unsigned byte = r.bytes[at + (four ? i / 2 : i)];
                put(four ? (i % 2 ? byte & 0xF : byte >> 4) : byte);
            }
            at += n + n % 2;
        }
        // A picture whose rows are all finished is accepted without an end mark.
        if (y >= image->height)
            return true;  // nothing more can show
        // The clamped x is still past the right edge, so put draws nothing until an end of line
        // resets it.
        if (x > image->width + 255)
            x = image->width;  // keeps the count bounded
    }
}

}  // namespace

// The size is checked before the picture is allocated, so a false header cannot ask for a huge
// one. *image is assigned only on success and keeps its old content on failure.
bool decode_bmp(const std::vector<uint8_t> &bytes, Image *image, std::string *error)
{
    Reader r{bytes};
    Header h;
    if (!read_header(r, &h, error) || !check_kind(h, error))
        return false;
    if (h.width != picture_width)
        return fail(error, "the picture is " + std::to_string(h.width) + " pixels wide, not " +
                               std::to_string(picture_width));
    if (h.height < 1 || h.height > picture_height_max)
        return fail(error, "the picture is " + std::to_string(h.height) + " rows high (1 to " +
                               std::to_string(picture_height_max) + ")");
    std::vector<uint32_t> table;
    if (!read_table(r, h, &table, error))
        return false;
    if (!r.has(10, 4))
        return fail(error, "BMP file cut short in its header");
    const size_t bits_at = r.u32(10);
    // The fill colour is what shows wherever decode_runs skips pixels.
    Image out = blank_image((int)h.width, (int)h.height, table.empty() ? 0 : table[0]);
    if (h.compression == bi_rle8 || h.compression == bi_rle4) {
        if (!decode_runs(r, h, bits_at, table, &out, error))
            return false;
    } else {
        // Must stay the same formula as in decode_rows, whose reads depend on this check.
        const size_t stride = ((size_t)h.width * h.bit_count + 31) / 32 * 4;
        if (!r.has(bits_at, stride * (size_t)h.height))
            return fail(error, "BMP pixel rows cut short");
        decode_rows(r, h, bits_at, table, &out);
    }
    *image = std::move(out);
    return true;
}

}  // namespace skin_maker
