// Any bytes as the constants file and as the currency file: the calculator
// starts with them, fills its menus, runs every constant slot and quick
// conversion; then each list is saved and loaded again and must hold the same
// items, and a second save must write the same bytes.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "lists/lists.h"
#include "platform/host/headless/headless.h"
#include "program_run.h"

namespace {

// every quick conversion and constant slot through its command, in two representations
const char keys[] =
    "1 0 cmd=40022 cmd=40023 cmd=40024 cmd=40025 cmd=40026 cmd=40027 "
    "cmd=40042 cmd=40043 cmd=40044 cmd=40045 cmd=40046 cmd=40047 "
    "cmd=40019 cmd=40022 cmd=40047 show";

struct Snapshot {
    std::vector<std::u16string> names;
    std::vector<double> values;
    std::vector<int> slots;
};

Snapshot snapshot(const ListKind &kind, const ItemList &list)
{
    Snapshot s;
    for (int i = 0; i < list.item_count; ++i) {
        s.names.emplace_back((const char16_t *)list.item_names[i]);
        s.values.push_back(list.item_values[i]);
    }
    s.slots.assign(list.slots, list.slots + kind.slot_count);
    return s;
}

std::string file_bytes(const char *file)
{
    std::ifstream in(headless_program_folder() + file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// What the list dialogs do around a save: edit copies of the values and slots.
bool save_as_a_dialog_would(const ListKind &kind, ItemList &list)
{
    for (int s = 0; s < max_list_slots; ++s)
        list.edited_slots[s] = list.slots[s];
    if (list.item_count > 0) {
        list.working_values =
            (double *)LocalAlloc(LMEM_FIXED, (size_t)list.item_count * sizeof(double));
        if (!list.working_values)
            fuzz_finding("no memory for the working values");
        for (int i = 0; i < list.item_count; ++i)
            list.working_values[i] = list.item_values[i];
    }
    return save_item_list(kind, list) != 0;
}

// A save rounds nothing away: the same double, the sign of a zero included.
bool same_value(double first, double second)
{
    return std::memcmp(&first, &second, sizeof first) == 0;
}

void check_round_trip(const ListKind &kind, ItemList &list, const char *file)
{
    Snapshot first = snapshot(kind, list);
    if (!save_as_a_dialog_would(kind, list))
        fuzz_finding("an existing list file was not saved");
    std::string saved = file_bytes(file);
    std::istringstream lines(saved);
    for (std::string line; std::getline(lines, line);)  // comments are copied as they were
        if (line[0] != ';' && line.size() + 1 > 159)
            fuzz_finding("a saved line is longer than a reader takes at once");

    reload_item_list(kind, list);
    Snapshot second = snapshot(kind, list);
    if (second.names != first.names)
        fuzz_finding("the saved list reads back with other names");
    if (second.slots != first.slots)
        fuzz_finding("the saved list reads back with other slots");
    for (size_t i = 0; i < first.values.size(); ++i)
        if (!same_value(first.values[i], second.values[i]))
            fuzz_finding("the saved list reads back with another value");

    if (!save_as_a_dialog_would(kind, list))
        fuzz_finding("a saved list file was not saved again");
    if (file_bytes(file) != saved)
        fuzz_finding("a second save wrote other bytes");
}

// The menus and the lists agree, and no conversion reaches outside the list.
void check_lists()
{
    if (quick_pairs.count < 0 || quick_pairs.count > max_quick_pairs)
        fuzz_finding("quick_pairs holds a count out of its range");
    for (int k = 0; k < quick_pairs.count; ++k) {
        QuickPair p = quick_pairs.pairs[k];
        if (p.from < 0 || p.from >= currency_list.item_count || p.to < 0 ||
            p.to >= currency_list.item_count || p.from == p.to)
            fuzz_finding("a quick pair names no two currencies of the list");
    }
    for (int item = -1; item <= max_quick_pairs; ++item)
        convert_quick(item);
    for (int slot = -1; slot <= max_list_slots; ++slot)
        constant_slot_value(slot);
    int n = currency_list.item_count < 4 ? currency_list.item_count + 1 : 5;
    for (int from = -1; from < n; ++from)
        for (int to = -1; to < n; ++to)
            convert_currency(from, to);
}

void write_list(const char *name, const uint8_t *data, size_t size)
{
    std::ofstream out(headless_program_folder() + name, std::ios::binary);
    out.write((const char *)data, (std::streamsize)size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fresh_start();
    write_list("constant.txt", data, size);
    write_list("currency.txt", data, size);
    KeyScriptHooks hooks;
    hooks.before_exit = [] {
        check_lists();
        check_round_trip(constant_kind, constant_list, "constant.txt");
        check_round_trip(currency_kind, currency_list, "currency.txt");
    };
    KeyScriptRun run = run_program(keys, hooks);
    if (!run.completed)
        fuzz_finding("the program ended before its keys did");
    return 0;
}
