// Paths into the program folder: only a plain name becomes one, and only one
// the system could open.

#include <string>

#include <gtest/gtest.h>

#include "platform/host/headless/headless.h"
#include "platform/platform_setup.h"
#include "platform/utf.h"
#include "ui/program.h"
#include "ui/program_file.h"

namespace {

class ProgramFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless_reset();
        use_folder(headless_program_folder());
    }
    void TearDown() override { platform_reset(); }
    void use_folder(const std::string &folder)
    {
        std::u16string wide = wide_from_utf8(folder);
        wide_copy(program_folder, program_path_cells, (LPCWSTR)wide.c_str());
    }
    // The path as UTF-8, "(none)" for a refusal; the block is freed.
    static std::string path_of(LPCWSTR name, LPCWSTR extension)
    {
        LPWSTR path = program_file_path(name, extension);
        if (!path)
            return "(none)";
        std::string text = utf8_from_wide(path);
        LocalFree(path);
        return text;
    }
};

TEST_F(ProgramFile, OnlyPlainNamesBecomePaths)
{
    const std::string folder = headless_program_folder();
    const struct {
        LPCWSTR name;
        LPCWSTR extension;
        const char *leaf;  // null: refused
        // clang-format off
    } cases[] = {
        {u"Синий",      u".skin", "Синий.skin"},
        {u"constant",   u".txt",  "constant.txt"},
        {u"~tmpcur~",   u".tmp",  "~tmpcur~.tmp"},
        {u"*",          u".txt",  "*.txt"},       // a search pattern stays in the folder too
        {u"a.b",        u".txt",  "a.b.txt"},
        {u"..",         u".txt",  nullptr},
        {u".",          u".skin", nullptr},
        {u"../secret",  u".txt",  nullptr},
        {u"sub/inner",  u".txt",  nullptr},
        {u"sub\\inner", u".txt",  nullptr},
        {u"/etc/passwd", u"",     nullptr},
        {u"line\nbreak", u".txt", nullptr},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(utf8_from_wide(c.name));
        EXPECT_EQ(path_of(c.name, c.extension), c.leaf ? folder + c.leaf : "(none)");
    }
}

// The desktop systems take paths longer than the phone's MAX_PATH, up to the
// program's own limit.
TEST_F(ProgramFile, APathBeyondTheProgramsLimitIsRefused)
{
    // a folder that leaves room for exactly "abc.txt" and the terminator
    std::string folder = "/" + std::string(program_path_cells - 1 - 1 - 8, 'f') + "/";
    use_folder(folder);
    EXPECT_EQ(path_of(u"abc", u".txt"), folder + "abc.txt");
    EXPECT_EQ(path_of(u"abcd", u".txt"), "(none)");
}

}  // namespace
