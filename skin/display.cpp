// The display above the keypad: background, the indicator at the left, the
// entry line at the right (digits grouped when asked), in the display font.
#include "engine/calc_state.h"
#include "settings/options.h"
#include "skin/skin.h"

int system_font_height;
LOGFONTW display_logfont;
HFONT display_font;

static void reset_display()
{
    system_font_height = 0;
    display_logfont = LOGFONTW{};
    display_font = nullptr;
}
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_display);

namespace {

// index            0 Radian 1 Grad 2 Degree 3 Hex  4 Binary
const WCHAR *const indicator_texts[5] = {u"rd", u"gr", u"dg", u"H", u"B"};

const int decimal_group_size = 3;
const int digit_group_size = 4;  // Hex and Binary

int indicator_index()
{
    switch (options.representation) {
    case Hex: return 3;
    case Binary: return 4;
    default: break;
    }
    int unit = options.angle_unit;
    return unit >= Radian && unit <= Degree ? unit : Radian;
}

int group_size()
{
    return options.representation == Hex || options.representation == Binary
               ? digit_group_size
               : decimal_group_size;
}

bool is_group_digit(WCHAR c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); }

// The system font's height and face, read once at the first paint.
void read_system_font()
{
    display_logfont = LOGFONTW{};
    HGDIOBJ font = GetStockObject(SYSTEM_FONT);
    if (font && GetObjectW(font, sizeof display_logfont, &display_logfont) == sizeof display_logfont)
        system_font_height = display_logfont.lfHeight;
    if (system_font_height)
        create_display_font();
}

}  // namespace

LPWSTR group_digits(LPCWSTR text, int size)
{
    size_t run = 0;
    while (is_group_digit(text[run]))
        ++run;
    size_t length = wide_length(text);
    size_t spaces = run && size > 0 ? (run - 1) / size : 0;
    LPWSTR out = (LPWSTR)LocalAlloc(LMEM_FIXED, (length + spaces + 1) * sizeof(WCHAR));
    if (!out)
        return nullptr;
    size_t o = 0;
    for (size_t i = 0; i < run; ++i) {
        // a space before every group but the first, groups counted from the run's end
        if (i && size > 0 && (run - i) % size == 0)
            out[o++] = u' ';
        out[o++] = text[i];
    }
    for (size_t i = run; i <= length; ++i)
        out[o++] = text[i];
    return out;
}

int display_text_height()
{
    LONG system = system_font_height;
    if (!system) {  // before the first paint: the stock font the paint will read
        LOGFONTW font{};
        HGDIOBJ stock = GetStockObject(SYSTEM_FONT);
        if (stock && GetObjectW(stock, sizeof font, &font) == sizeof font)
            system = font.lfHeight;
    }
    LONG height = system - 2 * options.font_size + 2;  // as create_display_font makes it
    return (int)(height < 0 ? -height : height);
}

void create_display_font()
{
    display_logfont.lfHeight = system_font_height - 2 * options.font_size + 2;
    display_logfont.lfWeight = options.font_bold ? FW_BOLD : FW_NORMAL;
    display_font = CreateFontIndirectW(&display_logfont);
}

void draw_display(HDC dc, RECT rect)
{
    if (system_font_height == 0)
        read_system_font();

    HBRUSH brush = CreateSolidBrush(skin.display_background);
    HGDIOBJ previous_brush = brush ? SelectObject(dc, brush) : nullptr;
    if (brush)
        FillRect(dc, &rect, brush);
    COLORREF previous_bk = SetBkColor(dc, skin.display_background);
    COLORREF previous_text = SetTextColor(dc, skin.display_text_colour);
    HGDIOBJ previous_font =
        system_font_height && display_font ? SelectObject(dc, display_font) : nullptr;

    DrawTextW(dc, indicator_texts[indicator_index()], -1, &rect,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    LPWSTR grouped = options.digit_grouping ? group_digits(calc_state.entry_line, group_size())
                                            : nullptr;
    DrawTextW(dc, grouped ? grouped : calc_state.entry_line, -1, &rect,
              DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    if (grouped)
        LocalFree(grouped);

    if (previous_font)
        SelectObject(dc, previous_font);
    SetTextColor(dc, previous_text);
    SetBkColor(dc, previous_bk);
    if (previous_brush)
        SelectObject(dc, previous_brush);
    if (brush)
        DeleteObject(brush);
}
