// The desktop frame's tape: the lines the program handed, kept for the host to
// draw (it reads them when told of a change), the line a click selected, and
// Ctrl+C copying it, as a list box in a desktop window does. Fixed storage: a
// calculation adds a line on the way of a key, which asks nothing of the heap.
#include <algorithm>
#include <string>

#include "platform/host.h"
#include "platform/reset_hook.h"
#include "platform/shell/frame_tape.h"
#include "platform/shell/frame_tape_input.h"
#include "platform/user/input.h"
#include "platform/utf.h"
#include "platform/virtual_keys.h"

namespace {

struct TapeLine {
    char16_t text[desktop_tape_line_cells];
    size_t length;
};

// A ring: the newest line takes the oldest one's place once the tape is full.
TapeLine lines[desktop_tape_most];
int first = 0, count = 0;
int selected = -1;
std::u16string clear_label;
bool copy_key_taken = false;  // the C of a Ctrl+C that copied a line: its release goes too

void reset_frame_tape()
{
    first = count = 0;
    selected = -1;
    clear_label.clear();
    copy_key_taken = false;
}
[[maybe_unused]] const int reset_added = add_reset_hook(reset_frame_tape);

void select_line(int line)
{
    if (selected == line)
        return;
    selected = line;
    host().tape_changed();
}

bool is_modifier(unsigned vk) { return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU; }

bool copy_selected_line()
{
    if (selected < 0 || GetKeyState(VK_CONTROL) >= 0)
        return false;
    host().clipboard_set(utf8_from_wide(desktop_tape_line(selected)));
    return true;
}

}  // namespace

void add_desktop_tape_line(const WCHAR *line)
{
    TapeLine &slot = lines[(first + count) % desktop_tape_most];
    if (count == desktop_tape_most) {
        first = (first + 1) % desktop_tape_most;
        if (selected >= 0)
            --selected;  // the selected line moved up one, or went
    } else {
        ++count;
    }
    slot.length = 0;
    while (line && line[slot.length] && slot.length + 1 < desktop_tape_line_cells) {
        slot.text[slot.length] = line[slot.length];
        ++slot.length;
    }
    host().tape_changed();
}

void clear_desktop_tape()
{
    first = count = 0;
    selected = -1;
    host().tape_changed();
}

void set_desktop_tape_clear_label(const WCHAR *label)
{
    const WCHAR *text = label ? label : u"";
    if (clear_label == text)
        return;
    clear_label = text;
    host().tape_changed();
}

int desktop_tape_count() { return count; }

std::u16string_view desktop_tape_line(int i)
{
    if (i < 0 || i >= count)
        return {};
    const TapeLine &line = lines[(first + i) % desktop_tape_most];
    return std::u16string_view(line.text, line.length);
}

int desktop_tape_selected() { return selected; }

std::u16string_view desktop_tape_clear_label() { return clear_label; }

bool tape_filter_input(const HostInput &input)
{
    switch (input.kind) {
    case HostTapePick:
        if (static_cast<int>(input.key) >= count)
            return true;  // a line the host still showed, gone since
        select_line(static_cast<int>(input.key));
        return false;  // the program hears it too, when it may take the result
    case HostTapeClear: clear_desktop_tape(); return false;
    case HostKeyDown:
        if (input.key == 'C' && copy_selected_line())
            return copy_key_taken = true;
        if (!is_modifier(input.key))
            select_line(-1);
        return false;
    case HostKeyUp:
        if (input.key == 'C' && copy_key_taken) {
            copy_key_taken = false;
            return true;
        }
        return false;
    case HostChar:
    case HostPointerDown: select_line(-1); return false;
    default: return false;
    }
}
