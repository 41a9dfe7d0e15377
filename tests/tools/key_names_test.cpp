// Key scripts name menu commands as resource_ids.h does (cmd=IDM_HEX) or give
// their numbers, and the driver refuses a name it does not know before anything runs.
#include "tool_fixture.h"

class KeyNamesTest : public ToolTest {
protected:
    static ToolRun keys(const std::string &script)
    {
        return run(std::string(CALC_KEYS_PATH) + " " + script);
    }
};

TEST_F(KeyNamesTest, CommandsRunByNameAsByNumber)
{
    struct Case {
        const char *by_name, *by_number, *out;
    };
    // clang-format off
    const Case cases[] = {
        {"cmd=IDM_HEX '#' wait=700 '#'",    "cmd=40019 '#' wait=700 '#'", "AA\n"},
        {"2 5 5 cmd=IDM_BINARY",            "2 5 5 cmd=40020",       "11111111\n"},
        {"1 2 3 4 5 cmd=IDM_DECIMAL_EXP",   "1 2 3 4 5 cmd=40021",   "1.234500e+04\n"},
        {"left cmd=IDM_E",                  "left cmd=40041",        "2.718282\n"},
        {"1 0 cmd=IDM_CURRENCY_3",          "1 0 cmd=40024",         "10.00\n"},  // a numbered item
        {"5 cmd=IDM_EXIT",                  "5 cmd=1",               "5\n"},       // ends the program
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.by_name);
        ToolRun named = keys(c.by_name), numbered = keys(c.by_number);
        EXPECT_EQ(named.status, 0) << named.err;
        EXPECT_EQ(named.out, c.out);
        EXPECT_EQ(named.out, numbered.out);
    }
}

TEST_F(KeyNamesTest, UnknownCommandNameIsRefusedByName)
{
    for (const char *word :
         {"cmd=IDM_NOSUCH", "cmd=idm_hex", "cmd=", "cmd=IDM_HEX2", "cmd=70000"}) {
        SCOPED_TRACE(word);
        ToolRun r = keys(std::string("1 ") + word + " 2");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");  // nothing ran
        EXPECT_NE(r.err.find(std::string("unknown command: ") + (word + 4)), std::string::npos)
            << r.err;
    }
}
