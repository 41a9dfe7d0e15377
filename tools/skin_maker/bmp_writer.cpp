// BMP writing: the colour table is made from the picture's own colours, in the
// order they first appear, so the same picture always gives the same bytes.
#include "tools/skin_maker/bmp_writer.h"

#include <unordered_map>

namespace skin_maker {

namespace {

// Turns an Image into the bytes of an uncompressed BMP. encode_bmp first settles the depth; for 8
// bits or fewer, collect_colours gives each distinct pixel value a table entry and an index to
// find it by. The headers, the colour table and the rows then go into one buffer, with put16 and
// put32 writing numbers low byte first as BMP requires. The caller's *bmp is assigned only at the
// end, so a refused picture leaves it untouched.
void put16(std::vector<uint8_t> &out, uint32_t v)
{
    out.push_back((uint8_t)v);
    out.push_back((uint8_t)(v >> 8));
}
void put32(std::vector<uint8_t> &out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The picture's colours, at most limit of them; false when there are more.
bool collect_colours(const Image &image, size_t limit, std::vector<uint32_t> *table,
                     std::unordered_map<uint32_t, uint8_t> *index)
{
    for (uint32_t p : image.pixels) {
        if (index->count(p))
            continue;
        // The limit is tested before a new colour goes in, so with a limit of 256 the highest
        // index is 255, which still fits the uint8_t.
        if (table->size() == limit)
            return false;
        (*index)[p] = (uint8_t)table->size();
        table->push_back(p);
    }
    return true;
}

}  // namespace

bool is_bmp_depth(int depth)
{
    return depth == 0 || depth == 1 || depth == 4 || depth == 8 || depth == 24;
}

bool encode_bmp(const Image &image, int depth, std::vector<uint8_t> *bmp, std::string *error)
{
    std::vector<uint32_t> table;
    std::unordered_map<uint32_t, uint8_t> index;
    if (depth == 0) {
        // When the 257th colour makes this give up, the table is left full; depth then becomes 24
        // and the resize below empties it.
        depth = collect_colours(image, 256, &table, &index) ? 8 : 24;
    } else if (depth != 24 && !collect_colours(image, (size_t)1 << depth, &table, &index)) {
        *error = "the picture has more than " + std::to_string(1 << depth) + " colours for " +
                 std::to_string(depth) + " bits per pixel";
        return false;
    }
    // The Smartphone 2002 build draws 8-bit pictures only with all 256 entries.
    const size_t entries = depth == 24 ? 0 : depth == 8 ? 256 : (size_t)1 << depth;
    table.resize(entries, 0);
    // Rows are padded to whole 4-byte units: 176 pixels at 1 bit give (176 + 31) / 32 = 6 units,
    // so 24 bytes.
    const size_t stride = ((size_t)image.width * depth + 31) / 32 * 4;
    const uint32_t image_bytes = (uint32_t)(stride * image.height);
    const uint32_t off_bits = (uint32_t)(14 + 40 + entries * 4);

    std::vector<uint8_t> out{'B', 'M'};
    put32(out, off_bits + image_bytes);
    put32(out, 0);
    put32(out, off_bits);
    put32(out, 40);  // biSize
    put32(out, (uint32_t)image.width);
    put32(out, (uint32_t)image.height);  // positive: bottom-up rows
    put16(out, 1);                       // biPlanes
    put16(out, (uint32_t)depth);
    put32(out, 0);  // BI_RGB
    put32(out, image_bytes);
    put32(out, 2835);  // 72 dpi
    put32(out, 2835);
    put32(out, (uint32_t)entries);  // biClrUsed
    put32(out, 0);
    for (uint32_t c : table) {
        // A pixel is 0x00RRGGBB, so the low byte is blue: the entry goes out as blue, green, red
        // and a zero byte.
        out.push_back((uint8_t)c);
        out.push_back((uint8_t)(c >> 8));
        out.push_back((uint8_t)(c >> 16));
        out.push_back(0);
    }
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(stride, 0);
        for (int x = 0; x < image.width; ++x) {
            uint32_t p = image.at(x, y);
            switch (depth) {
            case 24:
                row[x * 3] = (uint8_t)p;
                row[x * 3 + 1] = (uint8_t)(p >> 8);
                row[x * 3 + 2] = (uint8_t)(p >> 16);
                break;
            case 8: row[x] = index[p]; break;
            // The left pixel of a pair takes the high four bits, the right one the low four.
            case 4: row[x / 2] |= (uint8_t)(index[p] << (x % 2 ? 0 : 4)); break;
            // The leftmost pixel takes the top bit: x = 10 lands in byte 1, bit 7 - 2 = 5.
            default: row[x / 8] |= (uint8_t)(index[p] << (7 - x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    *bmp = std::move(out);
    return true;
}

}  // namespace skin_maker
