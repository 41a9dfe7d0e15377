// The key-script driver as users and scripts run it: a separate program, its
// output, exit codes, folders and both builds.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app_fixture.h"
#include "engine/engine.h"

namespace {

namespace fs = std::filesystem;

struct DriverRun {
    int status = -1;
    std::string out;
};

// Runs calculator-keys with args (already quoted for the shell); stderr is dropped.
DriverRun run_driver(const std::string &args)
{
    DriverRun run;
    std::string command = std::string(CALC_KEYS_PATH) + " " + args + " 2>/dev/null";
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[256];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class DriverTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        root = headless_program_folder() + "driver/";
        fs::create_directories(root + "folder");
        fs::create_directories(root + "config");
    }
    std::string root;
};

struct OutputCase {
    const char *args;
    int status;
    const char *out;
};

// clang-format off
const OutputCase output_cases[] = {
    {"1 2 3",                   0, "123\n"},
    {"1 show 2 show 3",         0, "1\n12\n123\n"},     // show prints at once, in order
    {"--sp2002 1 2 '#' 3",      0, "12e3\n"},
    {"cmd=40019 '#' wait=700 '#'", 0, "AA\n"},
    {"--sp2002 1 '*' 2 3 4 5 6 7 8 cmd=40009 left left soft1", 0, "1.2346\n"},  // a dialog
    {"1 +",                     2, ""},                 // checked before anything runs
    {"cmd=abc",                 2, ""},
    {"wait=-5",                 2, ""},
    {"--png",                   2, ""},                 // an option without its value
    {"--folder /nonexistent/f 1", 2, ""},
    {"5 cmd=1",                 0, "5\n"},              // the script may end the program itself
};
// clang-format on

TEST_F(DriverTest, PrintsTheLineAndExitsWithItsCode)
{
    for (const OutputCase &c : output_cases) {
        SCOPED_TRACE(c.args);
        DriverRun run = run_driver(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
    }
}

TEST_F(DriverTest, NamesTheUnknownKey)
{
    std::string command = std::string(CALC_KEYS_PATH) + " 1 bogus 2>&1 >/dev/null";
    FILE *pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[512] = {};
    size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 2);
    EXPECT_NE(std::string(buffer, n).find("unknown key: bogus"), std::string::npos);
}

TEST_F(DriverTest, ConfigFolderKeepsTheSettingsBetweenRuns)
{
    std::string config = "--config " + root + "config ";
    ASSERT_EQ(run_driver(config + "cmd=40019").status, 0);
    EXPECT_EQ(run_driver(config + "'#'").out, "A\n");  // Hex was stored
    EXPECT_EQ(run_driver("'#'").out, "0\n");           // without it, a fresh folder each run
}

TEST_F(DriverTest, WritesTheCaptureInBothBuilds)
{
    for (const char *build : {"", "--sp2002 "}) {
        SCOPED_TRACE(build);
        std::string png = root + "shot.png";
        fs::remove(png);
        ASSERT_EQ(run_driver(std::string(build) + "--png " + png + " left").status, 0);
        std::ifstream in(png, std::ios::binary);
        char signature[8] = {};
        in.read(signature, 8);
        EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    }
}

TEST_F(DriverTest, PrintsTheAndOperatorAsStored)
{
    // a skin whose Left 1 is the and-operator, chosen in the stored settings
    std::string skin(reinterpret_cast<const char *>(builtin_key_map), key_map_size);
    skin[0] = 50;
    skin += std::string(8, '\0');
    skin += std::string(5 * 4, '\0');
    std::ofstream(root + "folder/and.skin", std::ios::binary) << skin;
    platform_set_config_home(root + "config");
    default_options();
    wide_copy(options.skin_name, option_name_cells, u"and");
    save_options();
    DriverRun run = run_driver("--folder " + root + "folder --config " + root + "config " +
                               "--sp2002 6 left 1");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "6&&\n");
}

// A list command posted while its own dialog (or the file dialog over the
// constant list dialog) is open opens nothing: the first dialog ends as it
// would alone, its "Ok" without a change writing nothing.
TEST_F(DriverTest, AListDialogNeverRunsOverAnother)
{
    const char *const scripts[] = {
        "cmd=40029 cmd=40029 soft1 soft1",
        "cmd=40049 cmd=40049 soft2 6 soft1",
        "cmd=40049 cmd=40050 soft1 soft1",
        "cmd=40029 cmd=40028 cmd=40049 soft1 soft1",
    };
    for (const char *build : {"", "--sp2002 "}) {
        for (const char *keys : scripts) {
            SCOPED_TRACE(std::string(build) + keys);
            for (const char *name : {"constant.txt", "currency.txt"})
                fs::copy_file(std::string(CALC_SOURCE_DIR) + "/data/" + name,
                              root + "folder/" + name, fs::copy_options::overwrite_existing);
            DriverRun run = run_driver(std::string(build) + "--folder " + root + "folder " + keys);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.out, "0\n");
            for (const char *name : {"constant.txt", "currency.txt"}) {
                std::ifstream shipped(std::string(CALC_SOURCE_DIR) + "/data/" + name);
                std::ifstream kept(root + "folder/" + name);
                std::ostringstream a, b;
                a << shipped.rdbuf();
                b << kept.rdbuf();
                EXPECT_EQ(a.str(), b.str()) << name;
            }
        }
    }
}

// A save from the dialog (a slot moved) writes each value so that it reads
// back the same, in either build: the documented form where it is exact.
TEST_F(DriverTest, ASaveKeepsEveryValueInBothBuilds)
{
    const std::string constants =
        "1,2\nc=299792458\nh=6.62607015e-34\nG=6.6743e-11\n"
        "t=1e-300\nT=1e300\nx=1.5\n";
    const std::string saved =
        "2,2,1,1,1,1\nc=299792458\nh=6.62607015e-34\nG=6.674300e-11\n"
        "t=1.000000e-300\nT=1.000000e+300\nx=1.500000e+00\n";
    const std::string rates = "1,2,3\nA=1\nB=0.0000123456\nC=89.6883\n";
    const std::string saved_rates = "1,2,2\nA=1.000000\nB=1.23456e-05\nC=89.688300\n";
    for (const char *build : {"", "--sp2002 "}) {
        SCOPED_TRACE(build);
        std::ofstream(root + "folder/constant.txt", std::ios::binary) << constants;
        std::ofstream(root + "folder/currency.txt", std::ios::binary) << rates;
        DriverRun run = run_driver(std::string(build) + "--folder " + root +
                                   "folder cmd=40049 right soft1 cmd=40029 down down left soft1");
        EXPECT_EQ(run.status, 0);
        for (const auto &[name, want] :
             {std::pair{"constant.txt", saved}, std::pair{"currency.txt", saved_rates}}) {
            std::ifstream in(root + "folder/" + name, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            EXPECT_EQ(bytes.str(), want) << name;
        }
    }
}

}  // namespace
