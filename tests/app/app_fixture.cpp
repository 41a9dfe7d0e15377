// The in-process fixture of the application tests.
#include "app_fixture.h"

#include <fstream>
#include <sstream>

#include "app/regions.h"
#include "engine/engine.h"
#include "skin/skin.h"

namespace {

// Both ids are needed because an item's state is asked of the popup that holds it, and that popup
// is reached only through its soft key.
struct MenuItemPlace {
    UINT soft_key;  // the button whose popup holds the item
    UINT item;
};

// clang-format off
// soft key  item
const MenuItemPlace watched_items[] = {
    {40001, 40011},                                  // grouping
    {40001, 40013}, {40001, 40014}, {40001, 40015},  // angle units
    {40016, 40018}, {40016, 40019}, {40016, 40020}, {40016, 40021},  // representations
    {40016, 40052}, {40016, 40056},                  // paste, copy
};
// clang-format on

std::vector<KeyStep> parse_words(const std::string &keys)
{
    std::vector<KeyStep> steps;
    std::istringstream in(keys);
    std::string word;
    while (in >> word) {
        KeyStep step;
        // A word the parser refuses marks the test failed but does not stop it: the word is
        // skipped and the remaining steps still play.
        if (!parse_key_word(word, &step)) {
            ADD_FAILURE() << "not a key word: " << word;
            continue;
        }
        steps.push_back(step);
    }
    return steps;
}

}  // namespace

void AppTest::SetUp()
{
    headless_reset();  // the program's globals too: a test process runs WinMain many times
    // The snapshot's record lists are only ever appended to, so without this a second run in one
    // test would still hold the first run's records.
    seen = AppSnapshot{};
}

KeyScriptRun AppTest::play(const std::string &keys, std::function<void()> at_show)
{
    KeyScriptHooks hooks;
    hooks.on_show = [at_show](const std::string &) {
        headless_clear_records();
        if (at_show)
            at_show();
    };
    // The snapshot is taken through this hook because the state, the window and its menu are read
    // live; seen is filled by the time play returns.
    hooks.before_exit = [this] {
        seen.line = entry_line_utf8();
        seen.keypad_layer = calc_state.keypad_layer;
        seen.entry_state = calc_state.entry_state;
        seen.current_value = calc_state.current_value;
        seen.operator_pending = calc_state.operator_pending;
        seen.client = client_rect;
        seen.keypad_top = keypad_top;
        seen.title = headless_title();
        for (const MenuItemPlace &m : watched_items)
            seen.menu_state[m.item] = main_menu_state(m.soft_key, m.item);
        // Records of other windows, such as dialogs and their controls, are dropped, so tests can
        // count exact redraws of the main window.
        for (const InvalidateRecord &r : headless_records().invalidated)
            if (r.window == main_window)
                seen.invalidated.push_back(r);
        for (const PostRecord &p : headless_records().posted)
            if (p.window == main_window)
                seen.posted.push_back(p);
    };
    return run_key_script(parse_words(keys), hooks);
}

KeyScriptRun AppTest::play_afresh(const std::string &keys)
{
    SetUp();
    return play(keys);
}

RECT AppTest::region_rect(Region region) const
{
    // Works on the snapshot, not the live globals, so it is meaningful only after a run. With a
    // keypad_top of 27, Display ends at bottom 27, which a RECT excludes, and Keypad starts at 28:
    // row 27 is in neither.
    RECT r = seen.client;
    switch (region) {
    case Region::None: return RECT{};
    case Region::Display: r.bottom = seen.keypad_top; break;
    case Region::Keypad: r.top = seen.keypad_top + 1; break;  // the line between stays
    case Region::Whole: break;
    }
    return r;
}

void AppTest::store_options(const std::function<void()> &change)
{
    // Starting from the defaults keeps the record independent of earlier changes; change runs last
    // before the save, so it can override the constants file name too. Call this before play,
    // which runs the program without another reset.
    default_options();
    wide_copy(options.constants_file, option_name_cells, u"constant");
    change();
    save_options();
    default_options();  // WinMain must read them back itself
}

std::string AppTest::stored_options_bytes()
{
    // A file that cannot be opened leaves the buffer empty, which the size check below turns into
    // an empty result.
    std::ifstream in(
        headless_config_home() + "/calculator/registry/HKEY_LOCAL_MACHINE/Software/Zelcor/Options",
        std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string stored = bytes.str();
    const size_t type_bytes = 4;  // the store keeps the value's type before its data
    // A record of 10 bytes gives its last 6; one of exactly 4 gives an empty string, the same as
    // no record.
    return stored.size() >= type_bytes ? stored.substr(type_bytes) : std::string();
}

void AppTest::write_program_file(const std::string &name, const std::string &bytes)
{
    // Replaces a file of the same name. Binary mode keeps line ends and zero bytes as given; name
    // is appended to the folder with no separator added.
    std::ofstream out(headless_program_folder() + name, std::ios::binary);
    out << bytes;
}

UINT main_menu_state(UINT soft_key, UINT item)
{
    HWND bar = SHFindMenuBar(main_window);
    HMENU popup = bar ? (HMENU)SendMessageW(bar, SHCMBM_GETSUBMENU, 0, (LPARAM)soft_key) : nullptr;
    // GetMenuState itself gives -1 for an unknown item, so a missing bar, popup or item all read
    // the same.
    return popup ? GetMenuState(popup, item, MF_BYCOMMAND) : (UINT)-1;
}
