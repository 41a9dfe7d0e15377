// What the phone screen shows, as text, for the page's screen-reader mirror.
// Every text on the screen is drawn through DrawTextW (the calculator's) or
// draw_text (the layer's own strips, popups and controls); the web build's link
// routes both through here (see CMakeLists.txt), where each drawing is kept by
// the surface and rectangle it covers, until another text is drawn over it. It
// is read out while a frame shows it as it was when first shown: a window or a
// popup over it hides it, and it is back when they go (windows keep their
// surfaces, so what was under a dialog is not drawn again).
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/gdi_object.h"
#include "platform/gdi/text_render.h"
#include "platform/host/web/web_host.h"
#include "platform/kernel/utf.h"
#include "platform/shell/screen.h"
#include "platform/user/window.h"
#include "platform/user/window_object.h"

extern "C" {
// The real functions, under the names the linker gives them beside their wrappers.
int __real__Z9DrawTextWP5HDC__PKDsiP4RECTj(HDC dc, LPCWSTR text, int count, RECT *rect,
                                           UINT format);
int __real__Z9draw_textR7SurfaceRK4RECTS1_PKDsiibjjbj(Surface &surface, const RECT &clip, RECT rect,
                                                      const char16_t *text, int count,
                                                      int pixel_height, bool bold, uint32_t rgb,
                                                      UINT dt_format, bool opaque, uint32_t bk_rgb);
}

namespace {

struct ShownText {
    const Surface *surface;       // where it was drawn; only its address is compared later
    bool screen;                  // drawn on the screen's own surface (strips, popups)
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

// Where a top-level window's surface lies on the screen: where that window is.
// False when no window has it (a bitmap's, the screen's, one that is gone).
bool window_surface_at(const Surface *surface, POINT *at)
{
    for (HWND w : top_level_windows()) {
        WindowObject *o = window_object(w);
        RECT r;
        if (o && o->surface.get() == surface && GetWindowRect(w, &r)) {
            *at = POINT{r.left, r.top};
            return true;
        }
    }
    return false;
}

// The box the text's lines take inside rect, placed as the format places them:
// texts laid out in one wide rectangle (a left and a right one) keep apart.
RECT text_box(const RECT &rect, const char16_t *text, int count, TextFont font, UINT format)
{
    SIZE size;
    if (!measure_text(text, count, font, format, rect.right - rect.left, size))
        return rect;
    RECT box{rect.left, rect.top, rect.left + size.cx, rect.top + size.cy};
    int dx = format & DT_RIGHT    ? rect.right - box.right
             : format & DT_CENTER ? (rect.right - box.right) / 2
                                  : 0;
    int dy = 0;
    if (format & DT_SINGLELINE)
        dy = format & DT_BOTTOM    ? rect.bottom - box.bottom
             : format & DT_VCENTER ? (rect.bottom - box.bottom) / 2
                                   : 0;
    return rect_offset(box, dx, dy);
}

void keep(const Surface &surface, RECT area, std::u16string text)
{
    POINT at;
    bool window = window_surface_at(&surface, &at);
    bool screen = !window && surface.width == screen_width && surface.height == screen_height;
    if (rect_empty(area) || (!window && !screen))
        return;  // a bitmap's text is not on the screen
    shown.erase(std::remove_if(shown.begin(), shown.end(),
                               [&](const ShownText &t) {
                                   return t.surface == &surface &&
                                          !rect_empty(rect_intersect(t.area, area));
                               }),
                shown.end());
    if (!text.empty())
        shown.push_back(ShownText{&surface, screen, area, std::move(text), {}});
}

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

extern "C" int __wrap__Z9DrawTextWP5HDC__PKDsiP4RECTj(HDC dc, LPCWSTR text, int count, RECT *rect,
                                                      UINT format)
{
    int height = __real__Z9DrawTextWP5HDC__PKDsiP4RECTj(dc, text, count, rect, format);
    DcTarget target;
    DcObject *object = dc_object(dc);
    if (!height || (format & DT_CALCRECT) || !text || !rect || !object || !dc_target(dc, target))
        return height;
    RECT box = text_box(rect_offset(*rect, target.origin.x, target.origin.y), text, count,
                        text_font_from_handle(object->font), format);
    keep(*target.surface, rect_intersect(box, target.clip), spoken_text(text, count, format));
    return height;
}

extern "C" int __wrap__Z9draw_textR7SurfaceRK4RECTS1_PKDsiibjjbj(
    Surface &surface, const RECT &clip, RECT rect, const char16_t *text, int count,
    int pixel_height, bool bold, uint32_t rgb, UINT dt_format, bool opaque, uint32_t bk_rgb)
{
    int height = __real__Z9draw_textR7SurfaceRK4RECTS1_PKDsiibjjbj(
        surface, clip, rect, text, count, pixel_height, bold, rgb, dt_format, opaque, bk_rgb);
    if (!height || (dt_format & DT_CALCRECT) || !text)
        return height;
    RECT box = text_box(rect, text, count, TextFont{pixel_height, bold}, dt_format);
    if (!(dt_format & DT_NOCLIP))
        box = rect_intersect(box, rect);
    keep(surface, rect_intersect(box, clip), spoken_text(text, count, dt_format));
    return height;
}

void web_screen_text_frame(const uint32_t *frame, int width, int height)
{
    if (width != screen_width || height != screen_height)
        return;
    std::vector<std::pair<RECT, const ShownText *>> seen;
    for (auto t = shown.begin(); t != shown.end();) {
        POINT at{0, 0};
        if (!t->screen && !window_surface_at(t->surface, &at)) {
            t = shown.erase(t);  // its window is gone
            continue;
        }
        RECT area = rect_intersect(rect_offset(t->area, at.x, at.y),
                                   RECT{0, 0, screen_width, screen_height});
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
