// Pasted texts as people write numbers: what each reads as, or why it is refused.

#include <string>

#include <gtest/gtest.h>

#include "engine/pasted_number.h"
#include "platform/utf.h"

namespace {

// One row of the table: a text, the representation it is pasted into, and the expected outcome. In
// a refused row the line is only a filler, since it is compared for PastedNumber alone.
struct PasteCase {
    const char *text;  // UTF-8
    // Decides which characters count as digits: "2" holds no number in Binary, and "102" ends
    // there after "10".
    Representation representation;
    PasteReading reading;
    const char *line;  // the line the representation's parser then reads
};

// A 0x prefix makes the value be rewritten for the representation, so 0x1F gives 31, 11111 or 1F,
// while unprefixed digits keep their case, as "ff" does. Thirteen F digits are 2^52 - 1, which a
// double holds exactly; fourteen are 2^56 - 1, beyond 2^53, and are refused.
TEST(PastedNumber, ReadsWhatPeopleWriteAndRefusesWhatHoldsNoNumber)
{
    // These two lengths pin the limit: 40 digits are accepted, 41 refused. Both strings must
    // outlive the table, whose rows keep only their c_str() pointers.
    const std::string digits_41(41, '7');
    const std::string digits_40(40, '7');
    // clang-format off
    const PasteCase cases[] = {
        {"42",                Decimal,    PastedNumber,   "42"},
        {"  42\t",            Decimal,    PastedNumber,   "42"},        // spaces around it
        {"1,5",               Decimal,    PastedNumber,   "1.5"},       // the decimal comma
        {"1 000",             Decimal,    PastedNumber,   "1000"},      // digit groups
        {"1\u00A0000",        Decimal,    PastedNumber,   "1000"},      // no-break space
        {"1\u2009234\u202F567", Decimal,  PastedNumber,   "1234567"},   // thin spaces
        {"1 234,56",          Decimal,    PastedNumber,   "1234.56"},
        {"1,234.5",           Decimal,    PastedNumber,   "1234.5"},    // comma before a point groups
        {"1,000,000",         Decimal,    PastedNumber,   "1000000"},   // several commas group
        {"\u22125",           Decimal,    PastedNumber,   "-5"},        // the minus sign
        {"-.5",               Decimal,    PastedNumber,   "-.5"},
        {"6.02214076e23",     Decimal,    PastedNumber,   "6.02214076e23"},
        {"12+",               Decimal,    PastedNumber,   "12+"},       // a copy with an operator waiting
        {"12 apples",         Decimal,    PastedNumber,   "12"},        // what follows is not read
        {"0x1F",              Decimal,    PastedNumber,   "31"},
        {"0x1F",              Binary,     PastedNumber,   "11111"},
        {"0x1F",              Hex,        PastedNumber,   "1F"},
        {"ff",                Hex,        PastedNumber,   "ff"},
        {"DEAD BEEF",         Hex,        PastedNumber,   "DEADBEEF"},
        {"101",               Binary,     PastedNumber,   "101"},
        {"1010 0101",         Binary,     PastedNumber,   "10100101"},
        {"102",               Binary,     PastedNumber,   "10"},        // stops at the first non-bit
        {"abc",               Decimal,    PastedNoNumber, ""},
        {"",                  Decimal,    PastedNoNumber, ""},
        {"   ",               Decimal,    PastedNoNumber, ""},
        {"e5",                Decimal,    PastedNoNumber, ""},
        {"-",                 Decimal,    PastedNoNumber, ""},
        {".",                 Decimal,    PastedNoNumber, ""},
        {"xyz",               Hex,        PastedNoNumber, ""},
        {"2",                 Binary,     PastedNoNumber, ""},
        {"0x",                Decimal,    PastedNumber,   "0"},         // "0", then an x not read
        {"0xFFFFFFFFFFFFF",   Decimal,    PastedNumber,   "4503599627370495"},
        {"0xFFFFFFFFFFFFFF",  Decimal,    PastedTooLong,  ""},          // past a double's integers
        {digits_40.c_str(),   Decimal,    PastedNumber,   digits_40.c_str()},
        {digits_41.c_str(),   Decimal,    PastedTooLong,  ""},
    };
    // clang-format on
    for (const PasteCase &c : cases) {
        // The representation is part of the trace because the same text, such as "0x1F", stands in
        // several rows.
        SCOPED_TRACE(std::string(c.text) + " in representation " +
                     std::to_string(c.representation));
        // The length passed on counts UTF-16 units, not UTF-8 bytes: the minus sign and 5 take
        // four bytes but two units.
        std::u16string text = wide_from_utf8(c.text);
        // No row expects this text, so a PastedNumber result that left the line unwritten would
        // fail the comparison below.
        EntryLine out = u"unchanged";
        EXPECT_EQ(read_pasted_number(text.data(), text.size(), c.representation, out), c.reading);
        if (c.reading == PastedNumber) {
            EXPECT_EQ(utf8_from_wide(out), c.line);
        }
    }
}

TEST(PastedNumber, ALongTextIsJudgedByItsStartAlone)
{
    // 10 << 20 is 10,485,760 digits, and the answer is the same as for 41 of them.
    std::u16string ten_megabytes(10 << 20, u'9');
    EntryLine out;
    EXPECT_EQ(read_pasted_number(ten_megabytes.data(), ten_megabytes.size(), Decimal, out),
              PastedTooLong);
    // Length alone does not make a text too long: with no digit at its start, over a million
    // characters still read as no number.
    std::u16string words = u"no number here " + std::u16string(1 << 20, u'x');
    EXPECT_EQ(read_pasted_number(words.data(), words.size(), Decimal, out), PastedNoNumber);
}

TEST(PastedNumber, RefusalsSayWhy)
{
    // The exact wording shown for each refusal is fixed here, so rewording a message means
    // changing this test too.
    EXPECT_EQ(utf8_from_wide(paste_refusal_text(PastedNoNumber)), "Вставка: не число");
    EXPECT_EQ(utf8_from_wide(paste_refusal_text(PastedTooLong)), "Вставка: число длиннее строки");
}

}  // namespace
