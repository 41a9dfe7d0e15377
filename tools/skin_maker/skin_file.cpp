// Writing skin files, and reading one back for --dump without trusting it.
#include "tools/skin_maker/skin_file.h"

namespace skin_maker {

// Builds the bytes of a skin and takes them apart again. The layout is the key map, the background
// and text colours in four bytes each, then one section per picture in the order of these names: a
// 32-bit length, low byte first, and that many bytes of BMP. build_skin joins the parts, while
// read_skin walks the same layout with a running offset and lets describe_bmp put each complete
// picture into words.
const char *const skin_picture_names[skin_pictures] = {"digits", "left", "up", "right", "down"};

namespace {

const size_t header_bytes = key_map_size + 8;  // key map and the two colours

void put32(std::vector<uint8_t> &out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((uint8_t)(v >> (8 * i)));
}
uint32_t get32(const std::vector<uint8_t> &b, size_t at)
{
    // The top byte is widened before its shift, since 0x80 or more shifted by 24 would not fit an
    // int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}

// A colour as the file stores it (a COLORREF: red, green, blue, 0) and back.
void put_colour(std::vector<uint8_t> &out, uint32_t rgb)
{
    out.push_back((uint8_t)(rgb >> 16));
    out.push_back((uint8_t)(rgb >> 8));
    out.push_back((uint8_t)rgb);
    out.push_back(0);
}
uint32_t get_colour(const std::vector<uint8_t> &b, size_t at)
{
    // The fourth stored byte is passed over: D2 DD F2 00 gives 0xD2DDF2.
    return (uint32_t)b[at] << 16 | b[at + 1] << 8 | b[at + 2];
}

// A few words about one embedded BMP: its size, depth and colour count as the
// calculator would read them.
std::string describe_bmp(const std::vector<uint8_t> &b, size_t at, uint32_t length)
{
    // The caller has made sure that length bytes are there, so with at least 54 of them the header
    // fields read below lie within the file.
    if (length < 14 + 40)
        return "not a picture the calculator can show (" + std::to_string(length) + " bytes)";
    size_t h = at + 14;
    int32_t width = (int32_t)get32(b, h + 4), height = (int32_t)get32(b, h + 8);
    unsigned bits = b[h + 14] | b[h + 15] << 8;
    uint32_t compression = get32(b, h + 16), clr_used = get32(b, h + 32);
    std::string d = std::to_string(width) + " x " + std::to_string(height) + ", " +
                    std::to_string(bits) + " bits";
    if (bits <= 8) {
        // A colour count of 0 in the header stands for a full table: 256 at 8 bits.
        uint32_t colours = clr_used ? clr_used : 1u << bits;
        d += ", " + std::to_string(colours) + " colours";
    }
    if (compression != 0)
        d += ", compressed (" + std::to_string(compression) + ")";
    if (height < 0)
        d += ", top-down";
    return d;
}

}  // namespace

std::vector<uint8_t> build_skin(const SkinKeys &keys, const SkinBmps &bmps)
{
    std::vector<uint8_t> out(keys.map.begin(), keys.map.end());
    put_colour(out, keys.background);
    put_colour(out, keys.text);
    for (const std::vector<uint8_t> &bmp : bmps) {
        // An empty entry becomes a length of 0 with nothing after it, which read_skin reports as
        // "none".
        put32(out, (uint32_t)bmp.size());
        out.insert(out.end(), bmp.begin(), bmp.end());
    }
    return out;
}

bool read_skin(const std::vector<uint8_t> &bytes, SkinKeys *keys,
               std::array<SectionSummary, skin_pictures> *sections, std::string *error)
{
    // Checked before *keys is touched, so a file that is too short changes nothing there.
    if (bytes.size() < header_bytes) {
        *error = "not a skin file: " + std::to_string(bytes.size()) + " bytes, fewer than the " +
                 std::to_string(header_bytes) + " of its key map and colours";
        return false;
    }
    for (int i = 0; i < key_map_size; ++i)
        keys->map[i] = bytes[i];
    keys->background = get_colour(bytes, key_map_size);
    keys->text = get_colour(bytes, key_map_size + 4);
    size_t at = header_bytes;
    for (SectionSummary &s : *sections) {
        s = SectionSummary{};
        // The offset never passes the end of the file, so this subtraction cannot wrap. The length
        // is compared with what is left in the same way, because adding a huge length to the
        // offset might overflow.
        if (bytes.size() - at < 4) {
            s.description = "missing: the file ends before it";
            // With the offset at the end, the sections that follow are reported missing too.
            at = bytes.size();
            continue;
        }
        s.present = true;
        s.length = get32(bytes, at);
        at += 4;
        if (s.length == 0) {
            s.description = "none";
        } else if (bytes.size() - at < s.length) {
            s.description = "cut short: " + std::to_string(bytes.size() - at) + " of " +
                            std::to_string(s.length) + " bytes";
            // After a cut-short picture there is no telling where the next section would start, so
            // the walk ends here.
            at = bytes.size();
        } else {
            s.description = describe_bmp(bytes, at, s.length);
            at += s.length;
        }
    }
    return true;
}

}  // namespace skin_maker
