// The list file format as the loader reads it: lines and pieces of lines,
// item and index lines, the two passes, and the file's code page.
#include <iconv.h>
#include <climits>
#include <cmath>

#include "list_fixture.h"

namespace {

// glibc's own table of the code page, for bytes the program must agree with.
std::string cp1251(const std::string &utf8)
{
    // iconv_open takes the target code page first and the source second.
    iconv_t cd = iconv_open("CP1251", "UTF-8");
    EXPECT_NE(cd, (iconv_t)-1);
    // Each character takes at least one byte in UTF-8 and one in CP1251, so the output never needs
    // more room than the input.
    std::string in = utf8, out(utf8.size() + 1, '\0');
    char *from = in.data(), *to = out.data();
    size_t from_left = in.size(), to_left = out.size();
    EXPECT_NE(iconv(cd, &from, &from_left, &to, &to_left), (size_t)-1) << utf8;
    iconv_close(cd);
    // iconv moves the pointers and counts down what is left, so to_left is the unused tail. For
    // "Ё", 2 bytes in, out starts with 3 cells, 1 is written, 2 are left and the result has 1
    // byte.
    out.resize(out.size() - to_left);
    return out;
}

// Chooses the ListKind, the global list and the file name together in LoadsWhatTheFileHolds; the
// three must match.
enum Kind { Constants, Currencies };

// One file and what loading it must give. Empty items also demand that the list's arrays are null.
struct LoadCase {
    const char *what;
    Kind kind;
    std::string file;
    Items items;
    std::vector<int> slots;  // the leading slots; an empty vector checks none
};

std::string repeat(char c, int n) { return std::string((size_t)n, c); }

// The table is built on the first call, inside a running test, so a failed EXPECT in cp1251 is
// reported for that test.
const std::vector<LoadCase> &load_cases()
{
    // Index numbers count from 1 in the file and from 0 in slots: "3" gives 2 and "-2" gives -3,
    // while an empty field or 0 gives 0. Numbers beyond an int are clamped without wrapping, to
    // INT_MAX - 1 and INT_MIN. The 201-byte line is "x=" and 157 digits (159 bytes, one full
    // piece), then "y=7" and 38 letters (41 bytes), then the LF. The zero byte case passes its
    // length, 14, because the string would otherwise end at that byte.
    static const std::vector<LoadCase> cases = {
        {"comments and empty lines are ignored, also among the items",
         Constants,
         "; a list\n\n;\n2,1\n\n;A=9\nA=1\n\nB=2\n",
         {{"A", 1}, {"B", 2}},
         {1, 0, 0, 0, 0, 0}},
        {"CR LF endings",
         Constants,
         "1,2\r\nA=1.5\r\nB=-2\r\n\r\n",
         {{"A", 1.5}, {"B", -2}},
         {0, 1}},
        {"the first data line is the index line, whatever it holds",
         Constants,
         "A=1\nB=2\n",
         {{"B", 2}},
         {0, 0, 0, 0, 0, 0}},
        {"= first or last, two-byte lines skipped; a three-byte line is an item",
         Constants,
         "1\n=5\nA=\n=\nab\nx=\na=1\n",
         {{"a", 1}},
         {}},
        {"no = at all", Constants, "1\nABC\nA=2\n", {{"A", 2}}, {}},
        {"the value after the first =", Constants, "1\na=b=3\nc==4\n", {{"a", 0}, {"c", 0}}, {}},
        {"a space before = belongs to the name, after it is skipped",
         Constants,
         "1\n a b = 2.5\n",
         {{" a b ", 2.5}},
         {}},
        {"values: comma, letters, exponents, signs",
         Constants,
         "1\na=1,5\nb=abc\nc=-1e-3\nd=1E+2\ne=+.5\nf=0x10\ng=1e\nh=7 apples\n",
         {{"a", 1}, {"b", 0}, {"c", -0.001}, {"d", 100}, {"e", 0.5}, {"f", 0}, {"g", 1}, {"h", 7}},
         {}},
        {"a number too large for a double",
         Constants,
         "1\na=1e999\nb=-1e999\n",
         {{"a", HUGE_VAL}, {"b", -HUGE_VAL}},
         {}},
        {"a name of 20 characters keeps 14 in the constants",
         Constants,
         "1\nABCDEFGHIJKLMNOPQRST=1\n",
         {{"ABCDEFGHIJKLMN", 1}},
         {}},
        {"and 6 in the currencies",
         Currencies,
         "1,2,3\nABCDEFGHIJKLMNOPQRST=1\nB=2\n",
         {{"ABCDEF", 1}, {"B", 2}},
         {0, 1, 2}},
        {"a 201-byte line is read in two pieces, each a line of its own",
         Constants,
         "1\nx=" + repeat('5', 157) + "y=7" + repeat('z', 38) + "\n",
         {{"x", std::stod(repeat('5', 157))}, {"y", 7}},
         {}},
        {"159 bytes and an LF: the LF comes alone, as an empty line",
         Constants,
         "1\nx=" + repeat('1', 157) + "\nb=2\n",
         {{"x", std::stod(repeat('1', 157))}, {"b", 2}},
         {}},
        {"index numbers: empty fields, 0 and 1 both the first, signs, spaces, big numbers",
         Constants,
         "3,,0, -2,+99999999999, 7\nA=1\n",
         {{"A", 1}},
         {2, 0, 0, -3, INT_MAX - 1, 6}},
        {"an index line with fewer numbers than slots",
         Constants,
         "5\nA=1\n",
         {{"A", 1}},
         {4, 0, 0, 0, 0, 0}},
        {"the most negative index number",
         Constants,
         "-99999999999\nA=1\n",
         {{"A", 1}},
         {INT_MIN, 0, 0, 0, 0, 0}},
        {"a zero byte ends a line's text",
         Constants,
         std::string("1\nab=3\0=4\nc=5\n", 14),
         {{"ab", 3}, {"c", 5}},
         {}},
        {"Cyrillic names in the code page",
         Constants,
         "1\n" + cp1251("Ёлка=1\nёж=2\nЯ=3\n"),
         {{"Ёлка", 1}, {"ёж", 2}, {"Я", 3}},
         {}},
        {"a constant file of one item is a list", Constants, "1\nA=1\n", {{"A", 1}}, {}},
        {"a currency file of one item is not", Currencies, "1,1,1\nA=1\n", {}, {0, 0, 0}},
        {"a currency file of two is",
         Currencies,
         "2,1\nA=1\nB=3\n",
         {{"A", 1}, {"B", 3}},
         {1, 0, 0}},
        {"only an index line", Constants, "1,2,3\n", {}, {}},
        {"only comments and empty lines", Constants, ";a\n\n;b\n", {}, {}},
        {"an empty file", Constants, "", {}, {}},
        {"no line end at the end of the file", Constants, "1\nA=4", {{"A", 4}}, {}},
    };
    return cases;
}

class ListFileTest : public ListTest {};

TEST_F(ListFileTest, LoadsWhatTheFileHolds)
{
    // The cases share one folder and the same two lists, so each reload must also clear away what
    // the case before it loaded.
    for (const LoadCase &c : load_cases()) {
        SCOPED_TRACE(c.what);
        const ListKind &kind = c.kind == Constants ? constant_kind : currency_kind;
        ItemList &list = c.kind == Constants ? constant_list : currency_list;
        write(c.kind == Constants ? "constant.txt" : "currency.txt", c.file);
        reload_item_list(kind, list);
        EXPECT_EQ(items_of(list), c.items);
        if (!c.slots.empty()) {
            // Only the slots a case names are compared: {0, 1} says nothing about the later ones.
            EXPECT_EQ(slots_of(list, (int)c.slots.size()), c.slots);
        }
        // The currency file of one item comes here too: its single item must leave no arrays
        // behind.
        if (c.items.empty()) {
            EXPECT_EQ(list.item_names, nullptr);
            EXPECT_EQ(list.item_values, nullptr);
        }
    }
}

TEST_F(ListFileTest, MissingFileGivesAnEmptyListAndReloadReplacesTheOldOne)
{
    // Two items are loaded first, so the empty list below shows that the reload dropped them, not
    // that nothing was ever there.
    write("constant.txt", "1\nA=1\nB=2\n");
    reload_item_list(constant_kind, constant_list);
    ASSERT_EQ(constant_list.item_count, 2);
    std::filesystem::remove(path("constant.txt"));
    reload_item_list(constant_kind, constant_list);
    EXPECT_EQ(constant_list.item_count, 0);
    EXPECT_EQ(constant_list.item_names, nullptr);
    // the file named in the settings is the one read
    write("other.txt", "1\nC=3\n");
    // The setting holds the name without ".txt"; the loader adds it.
    wide_copy(options.constants_file, option_name_cells, u"other");
    reload_item_list(constant_kind, constant_list);
    EXPECT_EQ(items_of(constant_list), (Items{{"C", 3}}));
}

// The passes one by one: the count pass finds the items, the fill pass never
// stores more than the arrays hold.
TEST_F(ListFileTest, FillPassStoresNoMoreThanTheCount)
{
    write("constant.txt", "2,3\nA=1\nB=2\nC=3\n");
    EXPECT_EQ(read_item_file(constant_kind, constant_list, CountPass), 3);
    // Room for two items while the file has three, so the fill pass has to stop before C.
    set_items(constant_list, {{"x", 0}, {"y", 0}});
    // The fill pass puts its own names into the array, so the placeholder strings are freed here.
    // Until it has run, these pointers dangle and must not be read or freed.
    for (int i = 0; i < 2; ++i)
        LocalFree(constant_list.item_names[i]);
    EXPECT_EQ(read_item_file(constant_kind, constant_list, FillPass), 2);
    EXPECT_EQ(items_of(constant_list), (Items{{"A", 1}, {"B", 2}}));
    // The second slot holds 2, beyond the last item index 1: slot numbers are stored as read, not
    // fitted to the count.
    EXPECT_EQ(slots_of(constant_list, 2), (std::vector<int>{1, 2}));
    write("constant.txt", ";\n\n");
    // A comment and an empty line hold no index line, and the count is then -1, not 0.
    EXPECT_EQ(read_item_file(constant_kind, constant_list, CountPass), -1);
}

TEST_F(ListFileTest, ReadsLinesAndPieces)
{
    write("constant.txt", "abc\r\n\r\n\n;c\r\n\r" + repeat('q', 170) + "\nx");
    FILE *f = open_list_file(u"constant", u"rt");
    ASSERT_NE(f, nullptr);
    char line[list_line_cells];
    // The result is the length of the text without its line end, 0 for an empty line, -2 for a
    // comment and -1 at the end of the file. The calls below depend on their order, as each goes
    // on where the last one stopped.
    EXPECT_EQ(read_list_line(f, line), 3);
    EXPECT_STREQ(line, "abc");
    EXPECT_EQ(read_list_line(f, line), 0);  // CR LF alone
    EXPECT_EQ(read_list_line(f, line), 0);
    EXPECT_EQ(read_list_line(f, line), -2);
    EXPECT_STREQ(line, ";c\r\n");             // a comment keeps its line end
    EXPECT_EQ(read_list_line(f, line), 159);  // a piece: the CR first, then 158 of the q's
    EXPECT_EQ(line[0], '\r');
    // 170 q's less the 158 already read leave 12.
    EXPECT_EQ(read_list_line(f, line), 12);  // the rest of the q's
    // The last line has no line end and still counts as a line; only the next call reports the
    // end.
    EXPECT_EQ(read_list_line(f, line), 1);
    EXPECT_EQ(read_list_line(f, line), -1);
    fclose(f);
}

TEST_F(ListFileTest, PathIsTheProgramFolderNameAndTxt)
{
    LPWSTR p = build_list_path(u"Константы");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(utf8_from_wide(p), headless_program_folder() + "Константы.txt");
    // The caller owns the path and frees it with LocalFree.
    LocalFree(p);
    EXPECT_EQ(open_list_file(u"absent", u"rt"), nullptr);
    // only plain names become paths, even where the path would name a list
    std::filesystem::create_directory(path("sub"));
    // The file really exists and holds a list, so a refusal can only come from the name.
    write("sub/inner.txt", "1\nA=1\n");
    write("constant.txt", "1\nA=1\n");
    // The program folder's path ends with a separator: parent_path() drops it, and filename() then
    // gives the folder's own name.
    std::string leaf =
        std::filesystem::path(headless_program_folder()).parent_path().filename().string();
    // Leads out of the folder and back in, to the constant.txt just written.
    std::u16string up = u"../" + wide_from_utf8(leaf) + u"/constant";
    for (LPCWSTR name : {(LPCWSTR)up.c_str(), u"sub/inner", u"/etc/passwd", u".."})
        EXPECT_EQ(build_list_path(name), nullptr) << utf8_from_wide(name);
    wide_copy(options.constants_file, option_name_cells, u"sub/inner");
    // A refused name acts like a missing file. Had the path been accepted, the list would have one
    // item.
    reload_item_list(constant_kind, constant_list);
    EXPECT_EQ(constant_list.item_count, 0);
}

// Every Cyrillic letter, Ё and ё included, is the byte of code page 1251 in
// both directions; other bytes stand for the character of the same code.
TEST_F(ListFileTest, CodePageIsWindows1251)
{
    // Ё (U+0401) and ё (U+0451) lie outside the run from А to я, so the loop below would miss
    // them.
    std::vector<char16_t> letters = {u'Ё', u'ё'};
    for (char16_t c = 0x0410; c <= 0x044F; ++c)
        letters.push_back(c);
    for (char16_t c : letters) {
        char16_t text[2] = {c, 0};
        std::string want = cp1251(utf8_from_wide(text));
        ASSERT_EQ(want.size(), 1u);
        SCOPED_TRACE(utf8_from_wide(text));
        char bytes[4];
        wide_to_bytes((LPCWSTR)text, bytes, sizeof bytes);
        EXPECT_EQ(std::string(bytes), want);
        WCHAR back[4];
        bytes_to_wide(back, 4, want.c_str());
        EXPECT_EQ(back[0], c);
        EXPECT_EQ(back[1], 0);
    }
    WCHAR wide[8];
    // glibc's table is no guide here: code page 1251 has Ђ at 0x80, while the program gives
    // U+0080.
    bytes_to_wide(wide, 8, "\x41\x7F\x80\xA9\xBF");
    EXPECT_EQ(std::u16string((const char16_t *)wide), u"\x41\x7F\x80\xA9\xBF");

    // U+0141 has the low byte 0x41 and becomes "A". U+0400 is a Cyrillic letter the code page
    // lacks, yet it ends the text instead of becoming a space, because its low byte is 0.
    struct Narrow {
        std::u16string text;
        std::string bytes;
    };
    // clang-format off
    const Narrow narrow[] = {
        {u"Ђ\u04FFѐ", "   "},        // Cyrillic letters the code page lacks: spaces
        {u"é\u0141", "\xE9\x41"},   // other characters: their low 8 bits
        {u"ab\u0400cd", "ab"},      // a low byte of 0 ends the text
        {u"abcdef", "abc"},         // within the destination
    };
    // clang-format on
    for (const Narrow &n : narrow) {
        // Room for three characters and the ending zero, so "abcdef" is cut to "abc" and the three
        // spaces of the first row just fit.
        char bytes[4];
        wide_to_bytes((LPCWSTR)n.text.c_str(), bytes, sizeof bytes);
        EXPECT_EQ(std::string(bytes), n.bytes) << utf8_from_wide(n.text);
    }
}

}  // namespace
