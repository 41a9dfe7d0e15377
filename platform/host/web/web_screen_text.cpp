// What the phone screen shows, as text, for the page's screen-reader mirror.
// Every text on the screen is drawn through DrawTextW (the calculator's) or
// draw_text (the layer's own strips, popups and controls); both tell the text
// observer this file registers (platform/drawn_text.h), and each drawing is kept by
// the surface and rectangle it covers, until another text is drawn over it. It
// is read out while a frame shows it as it was when first shown: a window or a
// popup over it hides it, and it is back when they go (windows keep their
// surfaces, so what was under a dialog is not drawn again).
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/drawn_text.h"
#include "platform/host/web/web_host.h"
#include "platform/screen_geometry.h"
#include "platform/surface.h"
#include "platform/utf.h"

namespace {

struct ShownText {
    const void *surface;          // where it was drawn; only its address is compared later
    RECT area;                    // that surface's pixels the text's lines take
    std::u16string text;          // as a reader says it: no '&' prefixes, lines joined
    std::vector<uint32_t> under;  // the screen's pixels there when a frame first showed it
};

std::vector<ShownText> shown;
std::string last_sent;

EM_JS(void, page_set_screen_text, (const char *text),
      { Module.page.setScreenText(UTF8ToString(text)); });

std::u16string spoken_text(const char16_t *text, int count, UINT format)
{
    std::u16string out;
    size_t n = count < 0 ? std::char_traits<char16_t>::length(text) : static_cast<size_t>(count);
    for (size_t i = 0; i < n; ++i) {
        char16_t c = text[i];
        if (c == u'&' && !(format & DT_NOPREFIX) && i + 1 < n)
            c = text[++i];  // "&&" is one '&', "&x" an underlined x
        out.push_back(c == u'\n' || c == u'\r' || c == u'\t' ? u' ' : c);
    }
    size_t first = out.find_first_not_of(u' ');
    if (first == std::u16string::npos)
        return std::u16string();
    return out.substr(first, out.find_last_not_of(u' ') - first + 1);
}

void keep(const DrawnText &drawn)
{
    int x, y;
    if (rect_empty(drawn.area) || !surface_place_on_screen(drawn.surface, &x, &y))
        return;  // a bitmap's text is not on the screen
    shown.erase(std::remove_if(shown.begin(), shown.end(),
                               [&](const ShownText &t) {
                                   return t.surface == drawn.surface &&
                                          !rect_empty(rect_intersect(t.area, drawn.area));
                               }),
                shown.end());
    std::u16string text = spoken_text(drawn.text, drawn.count, drawn.format);
    if (!text.empty())
        shown.push_back(ShownText{drawn.surface, drawn.area, std::move(text), {}});
}
[[maybe_unused]] const bool observing = (set_drawn_text_observer(keep), true);

std::vector<uint32_t> pixels_under(const uint32_t *frame, const RECT &area)
{
    std::vector<uint32_t> out;
    for (int y = area.top; y < area.bottom; ++y)
        out.insert(out.end(), frame + y * screen_width + area.left,
                   frame + y * screen_width + area.right);
    return out;
}

// The texts a frame shows, top to bottom; a row holds the texts whose middles
// lie within its first one's height.
std::u16string rows_of(std::vector<std::pair<RECT, const ShownText *>> &seen)
{
    std::sort(seen.begin(), seen.end(), [](const auto &a, const auto &b) {
        return a.first.top != b.first.top ? a.first.top < b.first.top : a.first.left < b.first.left;
    });
    std::u16string all;
    int row_bottom = -1;
    for (const auto &[area, t] : seen) {
        int middle = (area.top + area.bottom) / 2;
        if (!all.empty())
            all += middle < row_bottom ? u" " : u"\n";
        if (middle >= row_bottom)
            row_bottom = area.bottom;
        all += t->text;
    }
    return all;
}

}  // namespace

void web_screen_text_frame(const uint32_t *frame, int width, int height)
{
    if (width != screen_width || height != screen_height)
        return;
    std::vector<std::pair<RECT, const ShownText *>> seen;
    for (auto t = shown.begin(); t != shown.end();) {
        int x, y;
        if (!surface_place_on_screen(t->surface, &x, &y)) {
            t = shown.erase(t);  // its window is gone
            continue;
        }
        RECT area =
            rect_intersect(rect_offset(t->area, x, y), RECT{0, 0, screen_width, screen_height});
        if (!rect_empty(area)) {
            std::vector<uint32_t> now = pixels_under(frame, area);
            if (t->under.empty())
                t->under = now;
            if (now == t->under)
                seen.emplace_back(area, &*t);
        }
        ++t;
    }
    std::string text = utf8_from_wide(rows_of(seen));
    if (text != last_sent) {
        last_sent = text;
        page_set_screen_text(text.c_str());
    }
}
