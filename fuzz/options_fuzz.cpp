// The stored settings record of any length and content: the calculator starts
// from it, formats numbers, paints its display and takes a few keys in the
// representation, precision, angle unit and font it found. At the end it must
// have written back a record whose every field is in its range.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/engine.h"
#include "platform/host/headless/headless.h"
#include "program_run.h"
#include "ui/program_file.h"

namespace {

// digits, the point and the exponent marker (letters in Hex), then an
// operation of each layer, a pending one, and the letter cycle's timer
const char keys[] =
    "1 2 * 5 # 3 show right 1 7 enter show left 9 show down 1 show up 4 show "
    "# # wait=800 right 3 2 enter show cmd=40011 show";

void store_value(const uint8_t *data, size_t size)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Zelcor", 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                        &disposition) != ERROR_SUCCESS)
        fuzz_finding("no registry key for the record");
    RegSetValueExW(key, u"Options", 0, REG_BINARY, data, (DWORD)size);
    RegCloseKey(key);
}

bool name_ok(const WCHAR *name) { return is_plain_file_name(name, option_name_cells) != 0; }

// What the program wrote at its exit, read back as the next start would.
void check_saved_record()
{
    std::memset(&options, 0x55, sizeof options);  // nothing of this run's record is left
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Zelcor", 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        fuzz_finding("no settings were written at the exit");
    DWORD size = sizeof options;
    LONG read = RegQueryValueExW(key, u"Options", nullptr, nullptr, (BYTE *)&options, &size);
    RegCloseKey(key);
    bool ok = read == ERROR_SUCCESS && size == sizeof options && options.font_size >= 0 &&
              options.font_size <= font_size_max && options.representation >= Decimal &&
              options.representation <= DecimalExp && options.precision >= precision_min &&
              options.precision <= precision_max && options.angle_unit >= Radian &&
              options.angle_unit <= Degree && name_ok(options.skin_name) &&
              name_ok(options.constants_file) && options.constants_file[0] != 0;
    if (!ok)
        fuzz_finding("the record written at the exit has a field out of its range");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fresh_start();
    store_value(data, size);
    KeyScriptRun run = run_program(keys);
    if (!run.completed)
        fuzz_finding("the program ended before its keys did");
    check_saved_record();
    return 0;
}
