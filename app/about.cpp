// The about box: what the program is, the build's phone system, who made it.
#include "app/about.h"

#include "ui/program.h"

void show_about_box()
{
    // lines are separated by LF CR, in that order
    WCHAR text[256];
    wide_format(text, sizeof text / sizeof *text,
                translated_text(u"Инженерный калькулятор\n\rс поддержкой скинов\n\r%s\n\r\n\r"
                                u"Автор: разработчики\n\rLinux, 2026"),
                translated_text(about_build_line));
    MessageBoxW(main_window, text, translated_text(u"О программе"), MB_ICONINFORMATION);
}
