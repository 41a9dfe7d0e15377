// Crash safety of the settings save: a child process saves the record over
// and over and is killed with SIGKILL at random moments, some hundreds of
// times. Every time the stored value is one of the two records it was
// writing, whole, and the temporary files left behind never pile up: each save
// first removes those of dead writers, so at most the killed one's remains.
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/platform_setup.h"
#include "platform/shell/msgbox_record.h"
#include "platform/winapi.h"
#include "settings/options.h"

namespace {

namespace fs = std::filesystem;

const int kills = 300;
const int longest_delay_us = 3000;  // a save takes about a millisecond: kills land all through it

Options record(int font_size, const char16_t *skin)
{
    default_options();
    options.font_size = font_size;
    options.digit_grouping = 1;
    wide_copy(options.skin_name, option_name_cells, skin);
    return options;
}

// The stored record, or false when there is no whole one.
bool stored_record(Options *out)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Zelcor", 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return false;
    DWORD size = sizeof *out;
    LONG result = RegQueryValueExW(key, u"Options", nullptr, nullptr, (BYTE *)out, &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && size == sizeof *out;
}

size_t temporary_files(const fs::path &folder)
{
    size_t n = 0;
    for (const auto &e : fs::directory_iterator(folder))
        n += e.path().filename().string().rfind(".tmp-", 0) == 0;
    return n;
}

TEST(SaveInterrupted, TheStoredValueIsAlwaysOneWholeRecordAndLeftoversStayFew)
{
    platform_reset();
    const fs::path config =
        fs::temp_directory_path() / ("calc-save-kill-" + std::to_string(getpid()));
    fs::remove_all(config);
    fs::create_directories(config);
    platform_set_config_home(config.string());
    set_message_box_auto_dismiss(true);
    const Options first = record(1, u"first"), second = record(4, u"второй");
    options = first;
    save_options();
    const fs::path value_folder = config / "calculator/registry/HKEY_LOCAL_MACHINE/Software/Zelcor";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delay(0, longest_delay_us);
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE(round);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int k = 0;; ++k) {  // the two records by turns, until killed
                options = k % 2 ? first : second;
                save_options();
            }
        }
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        Options stored;
        ASSERT_TRUE(stored_record(&stored));
        EXPECT_TRUE(std::memcmp(&stored, &first, sizeof stored) == 0 ||
                    std::memcmp(&stored, &second, sizeof stored) == 0);
        EXPECT_LE(temporary_files(value_folder), 1u);
    }
    // A normal save clears what the last kill left (one that writes: a record
    // equal to the stored one is not written again).
    const Options third = record(7, u"third");
    options = third;
    save_options();
    EXPECT_EQ(temporary_files(value_folder), 0u);
    Options stored;
    ASSERT_TRUE(stored_record(&stored));
    EXPECT_EQ(std::memcmp(&stored, &third, sizeof stored), 0);
    platform_reset();
    fs::remove_all(config);
}

}  // namespace
