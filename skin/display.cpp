// The display above the keypad: background, the indicator at the left, the
// entry line at the right (digits grouped when asked), in the display font.
// A number too wide for the room beside the indicator is drawn in the largest
// smaller font size that fits, or with its leading characters cut behind a
// "..." when none does, so that the number shown is never a different one.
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
    return options.representation == Hex || options.representation == Binary ? digit_group_size
                                                                             : decimal_group_size;
}

bool is_group_digit(WCHAR c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); }

// The system font's height and face, read once at the first paint.
void read_system_font()
{
    display_logfont = LOGFONTW{};
    HGDIOBJ font = GetStockObject(SYSTEM_FONT);
    if (font &&
        GetObjectW(font, sizeof display_logfont, &display_logfont) == sizeof display_logfont)
        system_font_height = display_logfont.lfHeight;
    if (system_font_height)
        create_display_font();
}

const int indicator_gap = 2;       // pixels kept between the indicator and the number
const int smallest_font_size = 0;  // "Очень мелкий"
const WCHAR ellipsis = u'\u2026';

// Width of a line as DrawTextW draws it (with prefix processing: "&&" is one "&").
int drawn_width(HDC dc, LPCWSTR text)
{
    RECT r = {0, 0, 0, 0};
    DrawTextW(dc, text, -1, &r, DT_SINGLELINE | DT_CALCRECT);
    return r.right - r.left;
}

// Selects the largest font size below the chosen one at which text fits in
// room; the font made for it is returned for the caller to delete (null when
// none was made). The last one tried stays selected when none fits.
HFONT select_fitting_font(HDC dc, LPCWSTR text, int room)
{
    HFONT made = nullptr;
    for (int size = options.font_size - 1; size >= smallest_font_size; --size) {
        LOGFONTW font = display_logfont;
        font.lfHeight = system_font_height - 2 * size + 2;
        HFONT next = CreateFontIndirectW(&font);
        if (!next)
            break;
        SelectObject(dc, next);
        if (made)
            DeleteObject(made);
        made = next;
        if (drawn_width(dc, text) <= room)
            break;
    }
    return made;
}

// The first start of a cut at or after position at: a cut never begins at the
// second '&' of an "&&" (the runs of '&' pair up from their first).
size_t cut_start_from(LPCWSTR text, size_t at)
{
    size_t run = at;
    while (run > 0 && text[run - 1] == u'&')
        --run;
    return text[at] == u'&' && (at - run) % 2 == 1 ? at + 1 : at;
}

// "..." and the longest end of text that fits in room, never splitting the
// "&&" of an and-operator; null when no memory can be had. A later start never
// draws wider (the advances only add up), so the first that fits is halved for.
LPWSTR cut_to_fit(HDC dc, LPCWSTR text, int room)
{
    size_t length = wide_length(text);
    LPWSTR out = (LPWSTR)LocalAlloc(LMEM_FIXED, (length + 2) * sizeof(WCHAR));
    if (!out)
        return nullptr;
    out[0] = ellipsis;
    size_t low = 0, high = length;  // the start at high always fits: "..." alone is shown then
    while (low < high) {
        size_t middle = low + (high - low) / 2;
        wide_copy(out + 1, length + 1, text + cut_start_from(text, middle));
        if (drawn_width(dc, out) <= room)
            high = middle;
        else
            low = middle + 1;
    }
    wide_copy(out + 1, length + 1, text + cut_start_from(text, high));
    return out;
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

    const WCHAR *indicator = indicator_texts[indicator_index()];
    DrawTextW(dc, indicator, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    LPWSTR grouped =
        options.digit_grouping ? group_digits(calc_state.entry_line, group_size()) : nullptr;
    LPCWSTR text = grouped ? grouped : calc_state.entry_line;
    int room = (rect.right - rect.left) - drawn_width(dc, indicator) - indicator_gap;
    HFONT fitted = nullptr;
    LPWSTR cut = nullptr;
    if (drawn_width(dc, text) > room) {
        if (system_font_height && display_font)
            fitted = select_fitting_font(dc, text, room);
        if (drawn_width(dc, text) > room)
            cut = cut_to_fit(dc, text, room);
    }
    DrawTextW(dc, cut ? cut : text, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    if (cut)
        LocalFree(cut);
    if (grouped)
        LocalFree(grouped);
    if (fitted)
        SelectObject(dc, display_font);  // before the fitted font is deleted below

    if (previous_font)
        SelectObject(dc, previous_font);
    SetTextColor(dc, previous_text);
    SetBkColor(dc, previous_bk);
    if (previous_brush)
        SelectObject(dc, previous_brush);
    if (brush)
        DeleteObject(brush);
    if (fitted)
        DeleteObject(fitted);
}
