// Writes the seed inputs of the fuzz targets: skin files built from the kept
// keypad pictures and from small pictures of every depth the skins use, stored
// settings records, texts to paste, list files (the shipped ones from the
// data folder beside RES_FOLDER, and small ones), and sessions of keys, menus
// and dialogs. The folders of what the fuzzers find
// are emptied, so every test run starts from the same seeds.
//
//   fuzz_seeds RES_FOLDER CORPUS_FOLDER [FOUND_FOLDER...]
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "session_steps.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low 16 bits of v, low byte first; the cast to uint8_t drops whatever lies above.
// 0x1234 goes out as 34 12, whatever the byte order of the machine that runs this.
void put16(Bytes &b, uint32_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

// The low half goes first, so the four bytes end up little-endian: 2835, which is 0x0B13, becomes
// 13 0B 00 00.
void put32(Bytes &b, uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// Overwrites four bytes already in b instead of appending. The caller must ensure that at + 4 does
// not pass the end, because operator[] does not check.
void set32(Bytes &b, size_t at, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        b[at + k] = uint8_t(v >> (8 * k));
}

// Returns false when the file cannot be opened and then leaves *out untouched. An empty file is a
// success with an empty vector.
bool read_file(const fs::path &path, Bytes *out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Replaces an existing file. When the open fails the stream is already in its failed state and
// write does nothing, so the one test at the end covers both steps. The folder must exist, since
// ofstream does not create it.
bool write_file(const fs::path &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write((const char *)bytes.data(), (std::streamsize)bytes.size());
    return (bool)out;
}

// A whole BMP file: file header, info header, colour table, bottom-up rows.
// colours_used 0 leaves biClrUsed at 0 (the full table of the depth).
Bytes bmp_file(int width, int height, int depth, uint32_t colours_used = 0)
{
    // Number of colour table entries. Depth 4 with colours_used 0 gives 1 << 4 = 16, depth 8 with
    // colours_used 16 gives 16, and depth 24 has no table.
    uint32_t table = depth <= 8 ? (colours_used ? colours_used : 1u << depth) : 0;
    // Bytes per row, rounded up to a multiple of four as BMP requires. A width of 17 at depth 4
    // needs 68 bits: (68 + 31) / 32 = 3 words, so 12 bytes.
    uint32_t row = ((uint32_t)width * depth + 31) / 32 * 4;
    // The pixels start after the 14-byte file header, the 40-byte info header and four bytes per
    // colour. At depth 1 with a full table that is 54 + 8 = 62.
    uint32_t offset = 14 + 40 + table * 4;
    Bytes b;
    b.push_back('B');
    b.push_back('M');
    put32(b, offset + row * height);
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, (uint32_t)width);
    put32(b, (uint32_t)height);
    put16(b, 1);
    put16(b, (uint32_t)depth);
    put32(b, 0);  // BI_RGB
    put32(b, row * height);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, colours_used);
    put32(b, 0);
    // The mask keeps the fourth byte of each entry zero. It matters only for the last entries of a
    // 256-colour table: 255 * 0x010305 is 0x010201FB, stored as 0x0201FB.
    for (uint32_t k = 0; k < table; ++k)
        put32(b, (k * 0x010305u) & 0xFFFFFF);
    // A fixed pattern that wraps at 256, so every run writes the same picture. It also fills the
    // padding at the row ends, and with a short table it yields pixels past the last colour: with
    // 16 colours at depth 8, byte 3 is already 21.
    for (uint32_t k = 0; k < row * (uint32_t)height; ++k)
        b.push_back(uint8_t(k * 7));
    return b;
}

// A skin file: the key map, the display background and text colours, five
// length-prefixed BMP files (an empty one leaves its slot empty).
Bytes skin_file(const std::vector<Bytes> &pictures)
{
    Bytes b;
    // 48 keys mapped to the values 0 to 47, all of them valid indexes into the operation table.
    for (int k = 0; k < 48; ++k)
        b.push_back(uint8_t(k));
    put32(b, 0x00C0FFC0);
    put32(b, 0x00000080);
    for (const Bytes &p : pictures) {
        // The length goes in even for an empty picture, as four zero bytes, so the slots after it
        // keep their order. Five empty pictures make a file of 48 + 8 + 5 * 4 = 76 bytes.
        put32(b, (uint32_t)p.size());
        b.insert(b.end(), p.begin(), p.end());
    }
    return b;
}

bool write_skin_seeds(const fs::path &res, const fs::path &folder)
{
    // The order here is the order of the picture slots in the skin file.
    const char *kept[5] = {"keypad_digits", "keypad_left", "keypad_up", "keypad_right",
                           "keypad_down"};
    std::vector<Bytes> builtin(5);
    for (int k = 0; k < 5; ++k) {
        if (!read_file(res / (std::string(kept[k]) + ".bmp"), &builtin[k])) {
            std::fprintf(stderr, "fuzz_seeds: cannot read %s.bmp in %s\n", kept[k],
                         res.string().c_str());
            return false;
        }
    }
    Bytes skin = skin_file(builtin);
    bool ok = write_file(folder / "builtin_pictures.skin", skin);
    // every depth, a short colour table, a narrow and a full-width picture
    ok = ok && write_file(folder / "depths.skin",
                          skin_file({bmp_file(176, 6, 8), bmp_file(176, 5, 1), bmp_file(17, 4, 4),
                                     bmp_file(176, 3, 24), bmp_file(9, 7, 8, 16)}));
    // Slots two and four are empty between filled ones. The other three cover a picture without a
    // table, a table of a single colour, and a full 256-colour table whose size is stated instead
    // of left at 0.
    ok = ok &&
         write_file(
             folder / "small.skin",
             skin_file({bmp_file(3, 2, 24), {}, bmp_file(4, 1, 1, 1), {}, bmp_file(2, 2, 8, 256)}));
    ok = ok && write_file(folder / "empty_slots.skin", skin_file({{}, {}, {}, {}, {}}));
    // Key map, two colours, the first length, then only 60 bytes of the first picture: 120 in all,
    // while the length still announces the whole picture. The full skin must be at least that long
    // for the end iterator to be valid.
    Bytes truncated(skin.begin(), skin.begin() + 48 + 8 + 4 + 60);
    ok = ok && write_file(folder / "truncated.skin", truncated);
    return ok;
}

// The stored settings record: 88 bytes, little-endian, two names of 16 UTF-16 units.
struct Record {
    uint32_t font_bold = 0, font_size = 2, representation = 0, precision = 6, angle_unit = 0;
    std::u16string skin_name;
    uint32_t digit_grouping = 0;
    std::u16string constants_file = u"constant";
};

// The order of these calls is the record's layout: five numbers at 0 to 19, skin_name at 20,
// digit_grouping at 52, constants_file at 56, end at 88. A short name is padded with zeros; one of
// 16 units or more fills its field with no zero after it.
Bytes record_bytes(const Record &r)
{
    Bytes b;
    put32(b, r.font_bold);
    put32(b, r.font_size);
    put32(b, r.representation);
    put32(b, r.precision);
    put32(b, r.angle_unit);
    for (int k = 0; k < 16; ++k)
        put16(b, k < (int)r.skin_name.size() ? r.skin_name[k] : 0);
    put32(b, r.digit_grouping);
    for (int k = 0; k < 16; ++k)
        put16(b, k < (int)r.constants_file.size() ? r.constants_file[k] : 0);
    return b;
}

bool write_options_seeds(const fs::path &folder)
{
    std::vector<Bytes> seeds;
    // One record per representation, with the other fields varied along: the angle unit runs 0, 1,
    // 2, 0, precision alternates between 1 and 12, and digit grouping is on for the last two.
    for (uint32_t rep = 0; rep < 4; ++rep) {
        Record r;
        r.representation = rep;
        r.angle_unit = rep % 3;
        r.precision = rep % 2 ? 12 : 1;
        r.font_size = rep;
        r.font_bold = rep & 1;
        r.digit_grouping = (rep >> 1) & 1;
        seeds.push_back(record_bytes(r));
    }
    Record named;
    named.skin_name = u"skin";
    named.constants_file = u"другие";
    named.font_size = 4;
    seeds.push_back(record_bytes(named));
    Record wild;  // every field out of its range
    wild.font_size = 5;
    wild.representation = 0x80000000;
    wild.precision = 13;
    wild.angle_unit = 0xFFFFFFFF;
    wild.skin_name = u"../../etc/passwd";  // no terminator within the field
    wild.constants_file = u"";
    seeds.push_back(record_bytes(wild));
    Bytes longer = record_bytes(Record{});
    longer.resize(100, 0xAA);  // longer than the record: refused as a whole
    seeds.push_back(longer);
    Bytes shorter = record_bytes(Record{});
    // 20 bytes hold exactly the five numbers before skin_name.
    shorter.resize(20);  // fills the leading fields only
    seeds.push_back(shorter);
    Bytes grouped = record_bytes(Record{});
    // 52 is the offset of digit_grouping: five numbers of 4 bytes, then 32 bytes of skin_name. It
    // must move with any change to record_bytes.
    set32(grouped, 52, 7);
    seeds.push_back(grouped);
    bool ok = true;
    // Files are numbered by position: record0 to record3 come from the loop, record4 has the
    // names, record5 the wild values, then longer, shorter and grouped.
    for (size_t k = 0; k < seeds.size(); ++k)
        ok = ok && write_file(folder / ("record" + std::to_string(k)), seeds[k]);
    return ok;
}

bool write_paste_seeds(const fs::path &folder)
{
    const char *texts[] = {
        "42",
        "-123.5",
        "ff",
        "101",
        "1.5e-300",
        "1e309",
        "-0",
        "0x1F",
        " 12",
        "1,234.5",
        "12345678901234567890123456789012345678901234567890",
        "FFFFFFFF",
        "80000000",
        "11111111111111111111111111111111",
        "-",
        ".",
        "1e",
        "e5",
        "1.2.3",
        "nan",
        "inf",
        "ERROR",
        "2+",
        "7&&",
        "Ошибка",
        "\t3\n",
        "",
        "1e-",
        "99999999999999999999e99",
    };
    bool ok = true;
    int k = 0;
    for (const char *t : texts) {
        // The string ends at the first zero byte, so a text in this table cannot contain one. The
        // empty text still produces a file, of length 0.
        std::string s(t);
        ok = ok && write_file(folder / ("text" + std::to_string(k++)), Bytes(s.begin(), s.end()));
    }
    return ok;
}

// List files: the shipped ones, and small ones for each rule of the format.
bool write_list_seeds(const fs::path &data, const fs::path &folder)
{
    bool ok = true;
    for (const char *shipped : {"constant.txt", "currency.txt"}) {
        Bytes bytes;
        if (!read_file(data / shipped, &bytes)) {
            std::fprintf(stderr, "fuzz_seeds: cannot read %s in %s\n", shipped,
                         data.string().c_str());
            return false;
        }
        ok = ok && write_file(folder / shipped, bytes);
    }
    // Strings instead of plain pointers, so that long lines can be built by repetition and one
    // text can hold a zero byte. That one passes its length, 14, because without it the string
    // would end after the 6 characters before the zero.
    const std::string texts[] = {
        "; rates\n1,2,3\nAAA=1.000000\nBBB=28.500000\nCCC=34.200000\n",
        "2,2,1,1,3,3\r\nA=1\r\nB=2\r\nC=3\r\n",
        "A=1\nB=2\n",
        "1\n=5\nA=\nab\na=1\nx=1,5\ny=abc\nz= -1e-3\n",
        "3,,0,-2,+99999999999\nABCDEFGHIJKLMNOPQRST=1e999\nB=-1e999\nC=1e300\n",
        ";" + std::string(200, 'c') + "\n" + std::string(170, '7') +
            "\nq=" + std::string(200, '9') + "\n",
        "1,2\n\xC0\xE1\xA8\xB8=1\n\xFF\xDF=2\n",
        std::string("1\nab=3\0=4\nc=5\n", 14),
        "1,1,1\nA=1\n",
        "-1,5,2\nA=0\nB=4\nC=8\n",
        ";\n\n",
        "",
    };
    int k = 0;
    for (const std::string &t : texts)
        ok = ok && write_file(folder / ("list" + std::to_string(k++)), Bytes(t.begin(), t.end()));
    return ok;
}

// A session in the form session_fuzz reads, written from words: key words,
// "cmd=ID", "wait=MS", "text=..." (no spaces) and "clip=...".
Bytes session_bytes(int representation, const std::string &words)
{
    Bytes b{uint8_t(representation)};
    size_t start = 0;
    while (start < words.size()) {
        size_t end = words.find(' ', start);
        std::string w =
            words.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The last word has no space after it; start then jumps to the end of the text, which ends
        // the loop.
        start = end == std::string::npos ? words.size() : end + 1;
        if (w.empty())
            continue;
        bool found = false;
        // The byte written is the word's position in session::keys, so the order of that table
        // defines the meaning of a session file. The found test in the condition stops at the
        // first match.
        for (unsigned k = 0; k < session::key_count && !found; ++k)
            if (w == session::keys[k])
                b.push_back(uint8_t(k)), found = true;
        // Commands are stored likewise as a position, offset by first_command, not as the ID
        // itself. An ID absent from session::commands matches nothing and ends at the message
        // below.
        for (unsigned k = 0; k < session::command_count && !found; ++k)
            if (w == "cmd=" + std::to_string(session::commands[k]))
                b.push_back(uint8_t(session::first_command + k)), found = true;
        if (found)
            continue;
        if (w.rfind("wait=", 0) == 0) {
            b.push_back(uint8_t(session::wait_step));
            // The wait is stored in one byte as tens of milliseconds: wait=800 becomes 80, and
            // 2550 is the longest that fits.
            b.push_back(uint8_t(std::stoi(w.substr(5)) / 10));
        } else if (w.rfind("text=", 0) == 0 || w.rfind("clip=", 0) == 0) {
            // Only the first five characters are cut off, so a later equals sign stays in the
            // text: text=c=3e8 gives the 5 bytes c=3e8. The length goes before them in one byte,
            // which limits a text to 255 bytes.
            std::string t = w.substr(5);
            b.push_back(uint8_t(w[0] == 't' ? session::text_step : session::clipboard_step));
            b.push_back(uint8_t(t.size()));
            b.insert(b.end(), t.begin(), t.end());
        } else {
            // An unknown word is left out and the rest of the session is still written; this
            // message is the only sign, as the exit code does not change.
            std::fprintf(stderr, "fuzz_seeds: no session step %s\n", w.c_str());
        }
    }
    return b;
}

bool write_session_seeds(const fs::path &folder)
{
    const struct {
        int representation;
        const char *words;
    } sessions[] = {
        {0, "1 2 * 5 right 1 3 enter left 1 up 6 back back 7 enter"},
        {0, "9 down 1 left 2 up 4 right 3 4 enter up 1 up 2"},
        {1, "# # # wait=800 # 5 # right 1 # enter"},
        {2, "1 0 1 1 right 1 1 enter 2 3 back"},
        {3, "1 # 5 up 4 2 # 3 0 up 4 enter"},
        {0, "soft1 down down down enter soft2 up enter back"},
        {0, "soft2 1 down enter soft2 2 down down enter 1 2 3 cmd=40011 4 5 6 7"},
        {0, "cmd=40004 down right down left enter 1 2 cmd=40009 up up enter"},
        {0, "cmd=40009 text=11 enter 1 * 3 3 3 3"},
        {0, "cmd=40010 down enter cmd=40003 enter"},
        {0, "1 2 3 cmd=40056 clip=-42.5e3 cmd=40052 right 1 1 enter"},
        {1, "clip=ff cmd=40052 right 3 cmd=40020 cmd=40056"},
        {0, "cmd=40040 cmd=40041 cmd=40042 cmd=40048 down enter"},
        {0, "cmd=40049 soft2 1 text=c=3e8 enter enter"},
        {0, "cmd=40029 down soft2 enter back cmd=40028 down enter cmd=40022"},
        {0, "cmd=40055 down enter back cmd=40054 back"},
        {0, "cmd=40013 cmd=40014 cmd=40015 3 0 down 1 cmd=40021 talk"},
        // a list command posted while its own dialog is open
        {0, "cmd=40029 cmd=40029 soft1 soft1"},
        {0, "cmd=40049 cmd=40049 soft2 6 soft1"},
        {0, "cmd=40049 cmd=40054 down soft1 soft2 1 text=x soft1 soft1"},
    };
    bool ok = true;
    int k = 0;
    for (const auto &session : sessions)
        ok = ok && write_file(folder / ("session" + std::to_string(k++)),
                              session_bytes(session.representation, session.words));
    return ok;
}

// Deletes the folder with everything in it, then creates it again along with missing parents. A
// folder that does not exist yet is no error.
bool fresh_folder(const fs::path &folder)
{
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    if (error)
        std::fprintf(stderr, "fuzz_seeds: cannot make %s\n", folder.string().c_str());
    return !error;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz_seeds RES_FOLDER CORPUS_FOLDER [FOUND_FOLDER...]\n");
        return 2;
    }
    fs::path res = argv[1], corpus = argv[2];
    // Each folder is made before its writer runs, and the first failure skips everything after it.
    // The data folder is found through parent_path, so RES_FOLDER must come without a trailing
    // slash: a/res leads to a/data, but a/res/ would lead to a/res/data.
    bool ok = fresh_folder(corpus / "skin_file") && write_skin_seeds(res, corpus / "skin_file") &&
              fresh_folder(corpus / "options") && write_options_seeds(corpus / "options") &&
              fresh_folder(corpus / "paste") && write_paste_seeds(corpus / "paste") &&
              fresh_folder(corpus / "list_file") &&
              write_list_seeds(res.parent_path() / "data", corpus / "list_file") &&
              fresh_folder(corpus / "session") && write_session_seeds(corpus / "session");
    // The found folders are emptied only once all seeds are written, so a failed run up to that
    // point leaves the earlier finds in place.
    for (int i = 3; ok && i < argc; ++i)
        ok = fresh_folder(argv[i]);
    return ok ? 0 : 1;
}
