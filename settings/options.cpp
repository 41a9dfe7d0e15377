// The settings record and its registry value: read once at start, written once
// at the end, each field checked on the way in.

#include "settings/options.h"

#include <cstring>

#include "ui/program.h"
#include "ui/program_file.h"

Options options;

// The record before load_options: the defaults, as a fresh process would read them.
[[maybe_unused]] static const int reset_added = add_reset_hook(default_options);

static const WCHAR options_key[] = u"Software\\Zelcor";
static const WCHAR options_value[] = u"Options";
static const WCHAR default_constants_file[] = u"constant";

void default_options()
{
    std::memset(&options, 0, sizeof options);
    options.font_size = font_size_default;
    options.precision = precision_default;
}

// A stored record is not trusted: a field out of its range takes its default,
// alone, so one bad field does not cost the others.
static void check_loaded_fields()
{
    // flags are written back as read: any other value would be stored again
    options.font_bold = options.font_bold != 0;
    options.digit_grouping = options.digit_grouping != 0;
    if (options.font_size < 0 || options.font_size > font_size_max) {
        options.font_size = font_size_default;
    }
    if (options.representation < Decimal || options.representation > DecimalExp) {
        options.representation = Decimal;
    }
    if (options.precision < precision_min || options.precision > precision_max) {
        options.precision = precision_default;
    }
    if (options.angle_unit < Radian || options.angle_unit > Degree) {
        options.angle_unit = Radian;
    }
    if (!is_plain_file_name(options.skin_name, option_name_cells)) {
        std::memset(options.skin_name, 0, sizeof options.skin_name);  // the built-in skin
    }
    if (!is_plain_file_name(options.constants_file, option_name_cells)) {
        std::memset(options.constants_file, 0, sizeof options.constants_file);
    }
}

void load_options()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, options_key, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        default_options();
    } else {
        // A shorter value fills the leading bytes; the rest keep their zero start.
        Options stored;
        std::memset(&stored, 0, sizeof stored);
        DWORD size = sizeof stored;
        if (RegQueryValueExW(key, options_value, nullptr, nullptr, (BYTE *)&stored, &size) ==
            ERROR_SUCCESS) {
            options = stored;
            check_loaded_fields();
        } else {
            default_options();  // missing, or longer than the record
        }
        RegCloseKey(key);
    }
    if (options.constants_file[0] == 0) {
        wide_copy(options.constants_file, option_name_cells, default_constants_file);
    }
}

// The store already holds exactly this record: a start and exit that changed
// no setting then rewrites (and syncs) nothing.
static bool stored_record_is(HKEY key, const Options &record)
{
    Options stored;
    DWORD type = 0;
    DWORD size = sizeof stored;
    return RegQueryValueExW(key, options_value, nullptr, &type, (BYTE *)&stored, &size) ==
               ERROR_SUCCESS &&
           type == REG_BINARY && size == sizeof stored &&
           memcmp(&stored, &record, sizeof stored) == 0;
}

void save_options()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, options_key, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
        DWORD disposition = 0;
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, options_key, 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key, &disposition) != ERROR_SUCCESS) {
            report_registry_error();
            return;
        }
    }
    if (!stored_record_is(key, options) &&
        RegSetValueExW(key, options_value, 0, REG_BINARY, (const BYTE *)&options, sizeof options) !=
            ERROR_SUCCESS) {
        report_registry_error();
    }
    RegCloseKey(key);
}

void report_registry_error()
{
    // the message, then the folder the settings could not be written to
    WCHAR text[program_path_cells + 32];
    size_t n =
        wide_copy(text, program_path_cells + 32, translated_text(u"Ошибка записи в Registry"));
    if (registry_store_folder(nullptr, 0) > 0) {
        n += wide_copy(text + n, program_path_cells + 32 - n, u": ");
        registry_store_folder(text + n, (DWORD)(program_path_cells + 32 - n));
    }
    MessageBoxW(nullptr, text, translated_text(u"Ошибка"), MB_OK);
}
