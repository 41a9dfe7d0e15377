// The table of typed keys (typed_keys.txt, which the desktop window's and the
// Windows program's end-to-end tests type too) through the headless driver's
// text=: each row, after the rows before it in one run, gives its entry line.
#include <sstream>

#include "tool_fixture.h"

namespace {

struct TypedRow {
    std::string first, typed, line;
};

std::vector<TypedRow> typed_rows()
{
    std::ifstream in(CALC_TYPED_KEYS);
    std::vector<TypedRow> rows;
    std::string text;
    while (std::getline(in, text)) {
        TypedRow row;
        std::istringstream fields(text);
        if (text.empty() || text[0] == '#' || !(fields >> row.first >> row.typed >> row.line))
            continue;
        rows.push_back(row);
    }
    return rows;
}

// The driver's words of a row, each quoted for the shell.
std::string words_of(const TypedRow &row)
{
    const std::string enter = "{Enter}";
    std::string words;
    if (row.first != "-") {
        std::string keys = row.first;
        for (char &c : keys)
            c = c == ',' ? ' ' : c;
        words += " " + keys;
    }
    for (size_t at = 0; at < row.typed.size();) {
        size_t next = row.typed.find(enter, at);
        if (next == at) {
            words += " enter";
            at += enter.size();
            continue;
        }
        std::string piece = row.typed.substr(at, next == std::string::npos ? next : next - at);
        words += " 'text=" + piece + "'";
        at += piece.size();
    }
    return words;
}

}  // namespace

class TypedKeysTest : public ToolTest {};

TEST_F(TypedKeysTest, EachRowGivesItsLine)
{
    const std::vector<TypedRow> rows = typed_rows();
    ASSERT_GE(rows.size(), 10u) << "the table " << CALC_TYPED_KEYS << " was not read";
    std::string script;
    for (const TypedRow &row : rows) {
        SCOPED_TRACE(row.typed);
        script += words_of(row);
        ToolRun r = run(std::string(CALC_KEYS_PATH) + script);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, row.line + "\n");
    }
}
