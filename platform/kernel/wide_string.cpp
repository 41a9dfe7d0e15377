// Wide-string helpers: lengths, copies, comparisons, printf-style formatting and
// number reading for UTF-16 buffers, always in the "C" locale.
// Not imitated: %n (it writes through a pointer and is never needed) and the
// platform's own extensions beyond %s/%S/%c/%C.

#include "platform/kernel/wide_string.h"

#include <locale.h>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The "C" locale made once; formatting and parsing switch to it for the call,
// so a host that set the user's locale never changes a decimal point.
locale_t c_locale()
{
    // A function-local static, so it is made on first use and kept for the life of the process. It
    // is null if newlocale fails, which the users of this function check.
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Switches the calling thread to the "C" locale and puts the former one back when the scope ends.
// uselocale affects one thread only, so other threads keep theirs. When there is no "C" locale,
// previous_ stays null and nothing is switched or restored.
class CLocaleScope {
public:
    CLocaleScope() : previous_(c_locale() ? uselocale(c_locale()) : nullptr) {}
    ~CLocaleScope()
    {
        if (previous_)
            uselocale(previous_);
    }
    // A copy would restore the former locale a second time, possibly in the middle of another
    // scope.
    CLocaleScope(const CLocaleScope &) = delete;
    CLocaleScope &operator=(const CLocaleScope &) = delete;

private:
    locale_t previous_;
};

// Folds to lower case by fixed offsets, independent of locale: 'A' 0x41 becomes 0x61, and U+0401
// becomes U+0451. Characters outside the three ranges come back as they are.
WCHAR fold_case(WCHAR c)
{
    if (c >= u'A' && c <= u'Z')
        return static_cast<WCHAR>(c + 32);
    if (c >= 0x0410 && c <= 0x042F)
        return static_cast<WCHAR>(c + 0x20);  // А..Я
    if (c >= 0x0400 && c <= 0x040F)
        return static_cast<WCHAR>(c + 0x50);  // Ѐ..Џ, Ё among them
    return c;
}

// Output into the caller's wide buffer; counts what did not fit.
struct WideSink {
    LPWSTR dest;
    size_t capacity;
    size_t length = 0;
    // Set once a character finds no room; wide_vformat then returns -1 instead of the length.
    bool cut = false;

    void put(WCHAR c)
    {
        // Keeps one cell back for the terminator: with a capacity of 4, three characters are
        // stored and the fourth sets cut. With a capacity of 0, dest is never touched.
        if (capacity > 0 && length + 1 < capacity) {
            dest[length++] = c;
        } else {
            cut = true;
        }
    }
    // Widens byte by byte, without decoding UTF-8. The cast through unsigned char keeps a byte
    // such as 0xE9 at U+00E9; a signed char would extend it to 0xFFE9.
    void put_narrow(const char *s, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            put(static_cast<WCHAR>(static_cast<unsigned char>(s[i])));
    }
    void pad(int count)
    {
        for (int i = 0; i < count; ++i)
            put(u' ');
    }
    void finish()
    {
        // length stays below capacity, so the terminator always has its cell.
        if (capacity > 0)
            dest[length] = 0;
    }
};

// One conversion of a format: %[flags][width][.precision][length]conversion.
struct Conversion {
    // Zero-filled and given at most five flags, so it is always a terminated string that
    // narrow_format can paste; the same holds for length with its two letters.
    char flags[8] = {};
    int flag_count = 0;
    bool left = false;
    // -1 means that the format gave none. For precision this differs from 0, which "%.0f" asks
    // for.
    int width = -1;
    int precision = -1;
    char length[3] = {};
    char letter = 0;
};

bool is_flag(WCHAR c) { return c == u'-' || c == u'+' || c == u' ' || c == u'#' || c == u'0'; }

// Reads digits and leaves p on the first character that is not one. No digits give 0, so "%.f" has
// precision 0.
int read_number(LPCWSTR &p)
{
    long value = 0;
    while (*p >= u'0' && *p <= u'9') {
        // The value stops growing once it reaches 100000, which rules out overflow, while p still
        // passes the remaining digits: "1234567" gives 123456.
        if (value < 100000)
            value = value * 10 + (*p - u'0');  // wider than any buffer
        ++p;
    }
    return static_cast<int>(value);
}

// Parses the conversion after '%'. Returns false for an incomplete or unknown one,
// which is then written as it stands.
bool parse_conversion(LPCWSTR &p, Conversion &conv, va_list &args)
{
    // Flags come before the width, so in "%08x" the '0' is taken here and only the 8 is read as
    // the width.
    while (is_flag(*p)) {
        if (*p == u'-')
            conv.left = true;
        if (conv.flag_count < 5)
            conv.flags[conv.flag_count++] = static_cast<char>(*p);
        ++p;
    }
    if (*p == u'*') {
        conv.width = va_arg(args, int);
        if (conv.width < 0) {
            conv.left = true;
            conv.width = -conv.width;
        }
        ++p;
    } else if (*p >= u'0' && *p <= u'9') {
        conv.width = read_number(p);
    }
    if (*p == u'.') {
        ++p;
        if (*p == u'*') {
            conv.precision = va_arg(args, int);
            // A negative precision argument counts as none given, as in C's printf.
            if (conv.precision < 0)
                conv.precision = -1;
            ++p;
        } else {
            conv.precision = read_number(p);
        }
    }
    int n = 0;
    while (n < 2 &&
           (*p == u'h' || *p == u'l' || *p == u'L' || *p == u'z' || *p == u'j' || *p == u't')) {
        conv.length[n++] = static_cast<char>(*p++);
    }
    // The format ended inside the conversion. p stays on the terminator, so the caller's loop ends
    // there after writing what it has.
    if (*p == 0)
        return false;
    // A character outside ASCII becomes 0 and is refused below; cut down to a char, it could pass
    // for a valid letter.
    conv.letter = static_cast<char>(*p < 128 ? *p : 0);
    ++p;
    // strchr also finds the terminator of its string, so a letter of 0 needs its own test. p is
    // already past an unknown letter, so the caller writes it too: "%q" comes out as "%q".
    return std::strchr("diouxXfFeEgGaAcCsSp%", conv.letter) != nullptr && conv.letter != 0;
}

// The narrow format of one numeric conversion, with width and precision as numbers.
void narrow_format(const Conversion &conv, char *out, size_t size)
{
    // Width and precision stay empty when absent. A '*' has been replaced by its number by now, so
    // "%*d" with 12 becomes "%12d" and snprintf needs just the value.
    char width[16] = "";
    char precision[16] = "";
    if (conv.width >= 0)
        std::snprintf(width, sizeof width, "%d", conv.width);
    if (conv.precision >= 0)
        std::snprintf(precision, sizeof precision, ".%d", conv.precision);
    std::snprintf(out, size, "%%%s%s%s%s%c", conv.flags, width, precision, conv.length,
                  conv.letter);
}

// Compares the whole modifier, so "l" does not match "ll".
bool has_length(const Conversion &conv, const char *length)
{
    return std::strcmp(conv.length, length) == 0;
}

// snprintf of one argument into the sink; the text of a number is ASCII.
template <typename T>
void put_number(WideSink &sink, const Conversion &conv, T value)
{
    // T must be the type that the letter and length modifier in conv call for, because the format
    // is built at run time and nothing checks it against value.
    char format[48];
    narrow_format(conv, format, sizeof format);
    char text[512];
    int n = std::snprintf(text, sizeof text, format, value);
    if (n < 0)
        return;
    // snprintf returns the full length even when it cut the text. Up to 511 characters fit here
    // with the terminator; for 600, a string of 601 is made and the number is formatted again.
    if (static_cast<size_t>(n) < sizeof text) {
        sink.put_narrow(text, static_cast<size_t>(n));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');  // a very wide field: rare
    std::snprintf(big.data(), big.size(), format, value);
    sink.put_narrow(big.data(), static_cast<size_t>(n));
}

void put_padded_wide(WideSink &sink, const Conversion &conv, LPCWSTR s, size_t n)
{
    // Pads with spaces whatever the flags: width 5 and "ab" give a gap of 3. An absent width is
    // -1, never more than n, so the gap is 0.
    int gap = conv.width > static_cast<int>(n) ? conv.width - static_cast<int>(n) : 0;
    if (!conv.left)
        sink.pad(gap);
    for (size_t i = 0; i < n; ++i)
        sink.put(s[i]);
    if (conv.left)
        sink.pad(gap);
}

void put_wide_string(WideSink &sink, const Conversion &conv, LPCWSTR s)
{
    if (!s)
        s = u"(null)";
    size_t n = 0;
    // A precision limits the characters taken: "%.3s" of "abcdef" gives "abc".
    while (s[n] && (conv.precision < 0 || n < static_cast<size_t>(conv.precision)))
        ++n;
    put_padded_wide(sink, conv, s, n);
}

void put_narrow_string(WideSink &sink, const Conversion &conv, const char *s)
{
    if (!s)
        s = "(null)";
    size_t n = 0;
    while (s[n] && (conv.precision < 0 || n < static_cast<size_t>(conv.precision)))
        ++n;
    int gap = conv.width > static_cast<int>(n) ? conv.width - static_cast<int>(n) : 0;
    if (!conv.left)
        sink.pad(gap);
    sink.put_narrow(s, n);
    if (conv.left)
        sink.pad(gap);
}

// The type read by va_arg must match what the caller passed, or this and later arguments are
// misread. It also has to agree with the modifier that narrow_format copies into the format.
void put_integer(WideSink &sink, const Conversion &conv, va_list &args)
{
    bool is_signed = conv.letter == 'd' || conv.letter == 'i';
    if (has_length(conv, "ll") || has_length(conv, "j") || has_length(conv, "L")) {
        if (is_signed)
            put_number(sink, conv, va_arg(args, long long));
        else
            put_number(sink, conv, va_arg(args, unsigned long long));
    } else if (has_length(conv, "l") || has_length(conv, "z") || has_length(conv, "t")) {
        if (is_signed)
            put_number(sink, conv, va_arg(args, long));
        else
            put_number(sink, conv, va_arg(args, unsigned long));
    } else {
        // hh and h arguments arrive promoted to int; the narrow format narrows them
        if (is_signed)
            put_number(sink, conv, va_arg(args, int));
        else
            put_number(sink, conv, va_arg(args, unsigned int));
    }
}

void put_conversion(WideSink &sink, const Conversion &conv, va_list &args)
{
    switch (conv.letter) {
    // Takes no argument and ignores any width.
    case '%': sink.put(u'%'); break;
    case 'd':
    case 'i':
    case 'o':
    case 'u':
    case 'x':
    case 'X': put_integer(sink, conv, args); break;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        if (has_length(conv, "L"))
            put_number(sink, conv, va_arg(args, long double));
        else
            put_number(sink, conv, va_arg(args, double));
        break;
    case 'p': put_number(sink, conv, va_arg(args, void *)); break;
    case 's':
        // Only a single h selects a narrow string; "%ls" is wide, just like "%s".
        if (has_length(conv, "h"))
            put_narrow_string(sink, conv, va_arg(args, const char *));
        else
            put_wide_string(sink, conv, va_arg(args, LPCWSTR));
        break;
    case 'S': put_narrow_string(sink, conv, va_arg(args, const char *)); break;
    case 'c': {
        WCHAR c = static_cast<WCHAR>(va_arg(args, int));  // char16_t is promoted to int
        // The length is given as 1, so a zero character is stored and counted too, rather than
        // ending the text.
        put_padded_wide(sink, conv, &c, 1);
        break;
    }
    case 'C': {
        WCHAR c = static_cast<WCHAR>(static_cast<unsigned char>(va_arg(args, int)));
        put_padded_wide(sink, conv, &c, 1);
        break;
    }
    default: break;
    }
}

// Space, or tab through carriage return (0x09 to 0x0D), whatever the locale.
bool is_space(WCHAR c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

bool is_digit(WCHAR c) { return c >= u'0' && c <= u'9'; }

// Returns -1 for anything else, the terminator included, so a loop over digits stops at the end of
// the string.
int hex_digit(WCHAR c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

}  // namespace

size_t wide_length(LPCWSTR s)
{
    size_t n = 0;
    while (s[n])
        ++n;
    return n;
}

size_t wide_copy(LPWSTR dest, size_t capacity, LPCWSTR src)
{
    if (capacity == 0)
        return 0;
    size_t n = 0;
    // Room is checked before src is read, so no character past those that fit is looked at. A
    // capacity of 4 and "hello" store "hel" and return 3.
    while (n + 1 < capacity && src[n]) {
        dest[n] = src[n];
        ++n;
    }
    dest[n] = 0;
    return n;
}

// Orders by UTF-16 unit value, not by language. A string that is a prefix of the other comes
// first: "ab" against "abc" gives -1.
int wide_compare(LPCWSTR a, LPCWSTR b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b ? 0 : (*a < *b ? -1 : 1);
}

// Order follows the folded, lower-case values: '_' (0x5F) comes before 'A', which is compared as
// 'a' (0x61).
int wide_compare_nocase(LPCWSTR a, LPCWSTR b)
{
    for (;; ++a, ++b) {
        WCHAR x = fold_case(*a);
        WCHAR y = fold_case(*b);
        if (x != y)
            return x < y ? -1 : 1;
        if (!x)
            return 0;
    }
}

int wide_vformat(LPWSTR dest, size_t capacity, LPCWSTR format, va_list args)
{
    WideSink sink{dest, capacity};
    CLocaleScope scope;
    va_list ap;
    // The helpers take the list by reference so that each va_arg moves the position for the next
    // conversion. Working on a copy leaves the caller's list where it was.
    va_copy(ap, args);
    for (LPCWSTR p = format; *p;) {
        if (*p != u'%') {
            sink.put(*p++);
            continue;
        }
        LPCWSTR start = p++;
        Conversion conv;
        if (!parse_conversion(p, conv, ap)) {
            // Writes from the '%' up to where parsing stopped, so a rejected conversion shows
            // whole.
            while (start < p)
                sink.put(*start++);  // not a conversion: shown as written
            continue;
        }
        put_conversion(sink, conv, ap);
    }
    va_end(ap);
    sink.finish();
    return sink.cut ? -1 : static_cast<int>(sink.length);
}

int wide_format(LPWSTR dest, size_t capacity, LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    int n = wide_vformat(dest, capacity, format, args);
    va_end(args);
    return n;
}

int wsprintfW(LPWSTR dest, LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    // At most 1023 characters are stored; longer text is cut and gives -1.
    int n = wide_vformat(dest, 1024, format, args);
    va_end(args);
    return n;
}

double wide_to_double(LPCWSTR s, LPCWSTR *end)
{
    // Find the longest decimal form first, so strtod never sees hexadecimal,
    // inf or nan; then hand it over as narrow text.
    LPCWSTR p = s;
    while (is_space(*p))
        ++p;
    LPCWSTR number = p;
    if (*p == u'+' || *p == u'-')
        ++p;
    // Counts digits on both sides of the point, so ".5" and "5." are numbers while "." alone is
    // not.
    size_t digits = 0;
    while (is_digit(*p))
        ++p, ++digits;
    if (*p == u'.') {
        ++p;
        while (is_digit(*p))
            ++p, ++digits;
    }
    if (digits == 0) {
        // Nothing was read, so end goes back to s itself, before any white space or sign that was
        // skipped.
        if (end)
            *end = s;
        return 0.0;
    }
    if (*p == u'e' || *p == u'E') {
        // The exponent is taken only if a digit follows: "2e+" gives 2 with end on the 'e', and
        // "2e+3" gives 2000.
        LPCWSTR q = p + 1;
        if (*q == u'+' || *q == u'-')
            ++q;
        if (is_digit(*q)) {
            while (is_digit(*q))
                ++q;
            p = q;
        }
    }
    if (end)
        *end = p;

    size_t n = static_cast<size_t>(p - number);
    char small[128];
    std::string big;
    char *text = small;
    // 127 characters plus the terminator still fit in small. big is declared outside this block
    // because text points into it until strtod has run.
    if (n >= sizeof small) {  // pasted text can be long; typed lines never are
        big.resize(n + 1);
        text = big.data();
    }
    for (size_t i = 0; i < n; ++i)
        text[i] = static_cast<char>(number[i]);
    text[n] = 0;
    locale_t locale = c_locale();
    return locale ? strtod_l(text, nullptr, locale) : std::strtod(text, nullptr);
}

uint32_t wide_to_hex(LPCWSTR s, LPCWSTR *end)
{
    LPCWSTR p = s;
    while (is_space(*p))
        ++p;
    bool negative = false;
    if (*p == u'+' || *p == u'-')
        negative = *p++ == u'-';
    // The prefix is skipped only with a hexadecimal digit after it. "0xg" therefore reads as the
    // digit 0, with end on the 'x'.
    if (p[0] == u'0' && (p[1] == u'x' || p[1] == u'X') && hex_digit(p[2]) >= 0)
        p += 2;
    uint32_t value = 0;
    LPCWSTR digits = p;
    for (int d; (d = hex_digit(*p)) >= 0; ++p)
        value = value * 16 + static_cast<uint32_t>(d);
    if (p == digits) {
        if (end)
            *end = s;
        return 0;
    }
    if (end)
        *end = p;
    // "-1" gives 0xFFFFFFFF.
    return negative ? 0u - value : value;
}
