// The tape's column (tape_column.h): a row for the "clear" control, then as
// many line rows as the height holds, the last row the newest line unless the
// wheel scrolled up. A line too long for the column loses its start behind
// "…", as the display does, so that its result stays readable.
#include "platform/host/desktop/tape_column.h"

#include <algorithm>
#include <string>

#include "platform/host.h"
#include "platform/text_drawing.h"

const int tape_column_width = 176;  // the phone screen's: under it, the two align
const int tape_column_least_height = 64;

namespace {

const int control_height = 16;  // phone pixels: the "clear" control's row
const int line_height = 12;
const int text_height = 10;
const int margin = 4;
const uint32_t column_background = 0x00262A2E;
const uint32_t line_text = 0x00D8DCE0;
const uint32_t selected_face = 0x00486888;
const uint32_t selected_text = 0x00FFFFFF;
const uint32_t control_face = 0x00B8C4D0;
const uint32_t control_text = 0x00202020;

int scrolled = 0;  // lines the view stands above the newest
int count_seen = 0;

int rows_in(int height) { return std::max(0, (height - control_height) / line_height); }

int most_scroll(int height) { return std::max(0, desktop_tape_count() - rows_in(height)); }

// The line shown in row r (0 the top row); -1 for an empty row.
int line_in_row(int r, int height)
{
    int rows = rows_in(height), count = desktop_tape_count();
    int first = std::max(0, count - rows - std::min(scrolled, most_scroll(height)));
    int line = first + r;
    return r >= 0 && r < rows && line < count ? line : -1;
}

void fill(Surface &s, RECT r, uint32_t colour)
{
    r = rect_intersect(r, RECT{0, 0, s.width, s.height});
    for (int y = r.top; y < r.bottom; ++y)
        std::fill(s.row(y) + r.left, s.row(y) + r.right, colour);
}

// The line, or "…" and as much of its end as fits in width pixels.
std::u16string fitted(std::u16string_view line, int width, int scale)
{
    const TextFont font{text_height * scale, false};
    if (text_width(line.data(), static_cast<int>(line.size()), font) <= width)
        return std::u16string(line);
    std::u16string shown(line.size() + 1, u'\u2026');
    size_t start = 0;
    int length;
    do {
        ++start;
        length = static_cast<int>(line.size() - start) + 1;
        std::copy(line.begin() + static_cast<std::ptrdiff_t>(start), line.end(), shown.begin() + 1);
    } while (start < line.size() && text_width(shown.data(), length, font) > width);
    shown.resize(static_cast<size_t>(length));
    return shown;
}

RECT control_rect(int scale)
{
    return RECT{margin * scale, 2 * scale, (tape_column_width - margin) * scale,
                (control_height - 2) * scale};
}

}  // namespace

TapeHit tape_column_hit(int x, int y, int height)
{
    if (x < 0 || x >= tape_column_width || y < 0 || y >= height)
        return TapeHit{TapeNothing, -1};
    RECT c = control_rect(1);
    if (x >= c.left && x < c.right && y >= c.top && y < c.bottom)
        return TapeHit{TapeClearSpot, -1};
    int line = y < control_height ? -1 : line_in_row((y - control_height) / line_height, height);
    return line < 0 ? TapeHit{TapeNothing, -1} : TapeHit{TapeLineSpot, line};
}

bool tape_column_scroll(int notches, int height)
{
    int before = std::min(scrolled, most_scroll(height));
    scrolled = std::clamp(before + notches, 0, most_scroll(height));
    return scrolled != before;
}

void tape_column_lines_changed()
{
    int count = desktop_tape_count();
    if (scrolled > 0 && count > count_seen)
        scrolled += count - count_seen;  // the same lines stay in view
    if (count < count_seen)
        scrolled = 0;
    count_seen = count;
}

void draw_tape_column(Surface &dest, int left, int top, int height, int scale)
{
    fill(dest, RECT{left, top, left + tape_column_width * scale, top + height * scale},
         column_background);
    RECT c = rect_offset(control_rect(scale), left, top);
    fill(dest, c, control_face);
    std::u16string_view label = desktop_tape_clear_label();
    draw_text(dest, c, c, label.data(), static_cast<int>(label.size()), text_height * scale, false,
              control_text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, false, 0);
    for (int r = 0; r < rows_in(height); ++r) {
        int line = line_in_row(r, height);
        if (line < 0)
            break;
        int y = top + (control_height + r * line_height) * scale;
        if (y + line_height * scale <= 0 || y >= dest.height)
            continue;  // outside the band being drawn
        RECT row{left, y, left + tape_column_width * scale, y + line_height * scale};
        bool selected = line == desktop_tape_selected();
        if (selected)
            fill(dest, row, selected_face);
        RECT text = row;
        text.left += margin * scale;
        text.right -= margin * scale;
        std::u16string shown = fitted(desktop_tape_line(line), text.right - text.left, scale);
        draw_text(dest, text, text, shown.data(), static_cast<int>(shown.size()),
                  text_height * scale, false, selected ? selected_text : line_text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, false, 0);
    }
}
