// What --help prints, a text per language: the first of the user's languages
// that the table holds, English when none (the C locale included). Each text
// takes the program's name (printf's %s): once in its usage, once more in the
// Linux program's files part.
#include <cstdlib>
#include <string>

#include "platform/host/desktop/host_desktop.h"
#include "platform/host/gettext_languages.h"

namespace {

// The usage and keys, then where the files lie on each system.
struct HelpText {
    // Compared by exact string equality with the entries list_languages() yields, so a row holds
    // the bare code, such as "ru", and not a locale name like "ru_RU.UTF-8".
    const char *language;
    // Ends with an empty line, because one of the two files parts is appended to it directly. All
    // three texts must be set in each row: a pointer left out would be null, and building or
    // extending a std::string from null is undefined.
    const char *text;
    // Holds a %s of its own, so the joined Linux format consumes two arguments, both strings.
    const char *linux_files;
    // Has no %s, so the joined Windows format consumes one argument. Its literal percent signs are
    // doubled because the text still goes through printf: %%APPDATA%% comes out as %APPDATA%.
    const char *windows_files;
};

// clang-format off
const HelpText help_texts[] = {
    {"en",
     "Usage: %s [OPTION]\n"
     "An engineering calculator for keypad phones, in a desktop window.\n"
     "\n"
     "Options:\n"
     "  --help       show this help and exit\n"
     "  --version    show the program's name and version and exit\n"
     "\n"
     "Keys (the drawn keypad under the screen can be clicked too):\n"
     "  0-9                digits          F8 / # or F9   the phone's * / #\n"
     "  arrows             navigation      Enter or =     action key\n"
     "  Backspace, Esc     Back            F3             Talk\n"
     "  F1 / F2            soft keys       . or ,         decimal point\n"
     "  + - * / ^          operations      a-f            hex digits (in Hex)\n"
     "  & | ~ !            AND OR NOT x!   e or E         exponent (outside Hex)\n"
     "  Ctrl+C / Ctrl+V    copy / paste    Delete         clear\n"
     "  Ctrl+Z / Ctrl+Y    undo / redo     Ctrl+Q         quit\n"
     "  F12                the tape of what was calculated, shown or hidden\n"
     "In dialogs: Esc cancels, Tab and Shift+Tab move, Enter is Ok, Ctrl+A selects.\n"
     "\n",
     "Files:\n"
     "  settings, tape     $XDG_CONFIG_HOME/calculator/ (else ~/.config/calculator/)\n"
     "  skins and lists    the program's folder; for an installed copy\n"
     "                     $XDG_DATA_HOME/calculator/ (else ~/.local/share/calculator/)\n"
     "\n"
     "The language follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG (English or Russian).\n"
     "See %s(1) for more.\n",
     "Files:\n"
     "  settings           %%APPDATA%%\\calculator\\registry\\\n"
     "  skins and lists    the program's folder; for an installed copy\n"
     "                     %%APPDATA%%\\calculator\\\n"
     "\n"
     "The language follows LANG, else the one Windows shows (English or Russian).\n"},
    {"ru",
     "Использование: %s [ПАРАМЕТР]\n"
     "Инженерный калькулятор для кнопочных телефонов, в окне рабочего стола.\n"
     "\n"
     "Параметры:\n"
     "  --help       показать эту справку и выйти\n"
     "  --version    показать название и версию программы и выйти\n"
     "\n"
     "Клавиши (по нарисованной клавиатуре под экраном можно и щёлкать):\n"
     "  0-9                цифры           F8 / # или F9  * / # телефона\n"
     "  стрелки            навигация       Enter или =    клавиша действия\n"
     "  Backspace, Esc     Back            F3             Talk\n"
     "  F1 / F2            софт-клавиши    . или ,        десятичная точка\n"
     "  + - * / ^          операции        a-f            шестнадцатеричные цифры\n"
     "  & | ~ !            И ИЛИ НЕ x!     e или E        порядок (кроме Hex)\n"
     "  Ctrl+C / Ctrl+V    копия/вставка   Delete         сброс\n"
     "  Ctrl+Z / Ctrl+Y    отмена/возврат  Ctrl+Q         выход\n"
     "  F12                лента вычислений: показать или скрыть\n"
     "В диалогах: Esc - отмена, Tab и Shift+Tab - переход, Enter - Ok, Ctrl+A - выделить.\n"
     "\n",
     "Файлы:\n"
     "  настройки, лента   $XDG_CONFIG_HOME/calculator/ (иначе ~/.config/calculator/)\n"
     "  скины и списки     папка программы; у установленной копии\n"
     "                     $XDG_DATA_HOME/calculator/ (иначе ~/.local/share/calculator/)\n"
     "\n"
     "Язык следует LANGUAGE, LC_ALL, LC_MESSAGES и LANG (английский или русский).\n"
     "Подробнее: %s(1).\n",
     "Файлы:\n"
     "  настройки          %%APPDATA%%\\calculator\\registry\\\n"
     "  скины и списки     папка программы; у установленной копии\n"
     "                     %%APPDATA%%\\calculator\\\n"
     "\n"
     "Язык следует LANG, иначе языку Windows (английский или русский).\n"},
};
// clang-format on

}  // namespace

// The result is still a printf format, with %s and %% unexpanded. The caller must format it,
// passing the name for each %s, and not print it as it is.
std::string help_text(const std::string &languages, bool windows)
{
    // Joins the common part with one system's files part into a new string, leaving the table
    // untouched.
    auto text = [windows](const HelpText &h) {
        return std::string(h.text) + (windows ? h.windows_files : h.linux_files);
    };
    // The user's order decides, not the table's, which is why the languages are the outer loop.
    // With "de" then "ru", no row matches "de", the next pass finds "ru", and the text is Russian
    // although English stands first in the table.
    for (const std::string &language : list_languages(languages))
        for (const HelpText &h : help_texts)
            if (language == h.language)
                return text(h);
    // Reached when the list is empty or names no language of the table. The fallback goes by
    // position, so the English row must stay first.
    return text(help_texts[0]);
}

// Reads the environment anew at each call and keeps nothing, so no other thread should be changing
// the environment meanwhile.
std::string help_text_for_environment()
{
    // The lambda hands each variable's value, or null when it is unset, to the lookup. The false
    // picks linux_files, so this format needs the program's name twice.
    return help_text(
        gettext_language_list([](const char *name) -> const char * { return std::getenv(name); }),
        false);
}
