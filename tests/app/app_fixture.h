// Runs the whole calculator in this process, WinMain included, on the headless
// host: keys are played as the key-script driver plays them, and a test looks
// at the state, the layer's records and the files when the script has ended.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/headless/headless.h"
#include "platform/winapi.h"
#include "tools/keys/key_script.h"

// What a test saw after the last key, before the program was ended.
struct AppSnapshot {
    std::string line;
    int keypad_layer = 0;
    int entry_state = 0;
    double current_value = 0;
    int operator_pending = 0;
    std::vector<InvalidateRecord> invalidated;  // of the main window, since the last "show"
    std::vector<PostRecord> posted;             // to the main window, since the last "show"
    RECT client = {};
    int keypad_top = 0;
    // GetMenuState of the main menu's check-mark and clipboard items, by command
    std::map<UINT, UINT> menu_state;
    std::string title;  // of the desktop window, UTF-8
};

// The parts of the main window's client area that a key or command redraws.
enum class Region { None, Display, Keypad, Whole };

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Plays space-separated key words (the driver's). A "show" clears the
    // records, so the snapshot holds what the keys after it did. at_show runs
    // at each show (after the records were cleared).
    KeyScriptRun play(const std::string &keys, std::function<void()> at_show = nullptr);
    // Starts again as a fresh process, then plays: one row of a table of cases.
    KeyScriptRun play_afresh(const std::string &keys);
    // Where a region lies, as the last run laid out the window (None: empty).
    RECT region_rect(Region region) const;

    // Writes the settings record as a previous run would have left it.
    void store_options(const std::function<void()> &change);
    // The stored record's data; empty when none was written.
    std::string stored_options_bytes();
    // A file in the program folder.
    void write_program_file(const std::string &name, const std::string &bytes);

    AppSnapshot seen;
};

// The state of a menu item of the main menu bar as GetMenuState gives it (MF_CHECKED ...).
UINT main_menu_state(UINT soft_key, UINT item);
