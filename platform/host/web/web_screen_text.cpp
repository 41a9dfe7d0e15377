// What the phone screen shows, as text, for the page's screen-reader mirror.
// Every text on the screen is drawn through DrawTextW (the calculator's) or
// draw_text (the layer's own strips, popups and controls); the web build's link
// routes both through here (see CMakeLists.txt), where each drawing is kept by
// the screen rectangle it covers. A text leaves when another is drawn over it
// or when the pixels under it change in a later frame.
#include <emscripten.h>

#include <algorithm>
#include <string>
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
    RECT area;                    // screen pixels the drawing may have covered
    std::u16string text;          // as a reader says it: no '&' prefixes, lines joined
    std::vector<uint32_t> under;  // the frame's pixels there, once a frame showed it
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

bool on_screen(const Surface &surface)
{
    return surface.width == screen_width && surface.height == screen_height;
}

void keep(RECT area, std::u16string text)
{
    area = rect_intersect(area, RECT{0, 0, screen_width, screen_height});
    if (rect_empty(area))
        return;
    shown.erase(std::remove_if(
                    shown.begin(), shown.end(),
                    [&](const ShownText &t) { return !rect_empty(rect_intersect(t.area, area)); }),
                shown.end());
    if (!text.empty())
        shown.push_back(ShownText{area, std::move(text), {}});
}

std::vector<uint32_t> pixels_under(const uint32_t *frame, const RECT &area)
{
    std::vector<uint32_t> out;
    for (int y = area.top; y < area.bottom; ++y)
        out.insert(out.end(), frame + y * screen_width + area.left,
                   frame + y * screen_width + area.right);
    return out;
}

}  // namespace

extern "C" int __wrap__Z9DrawTextWP5HDC__PKDsiP4RECTj(HDC dc, LPCWSTR text, int count, RECT *rect,
                                                      UINT format)
{
    int height = __real__Z9DrawTextWP5HDC__PKDsiP4RECTj(dc, text, count, rect, format);
    DcTarget target;
    DcObject *object = dc_object(dc);
    if (!height || (format & DT_CALCRECT) || !text || !rect || !object || !object->window ||
        !dc_target(dc, target))
        return height;  // a bitmap's text is not on the screen
    // A window DC draws into its top-level window's surface, which lies on the
    // screen where that window does.
    RECT at;
    if (!GetWindowRect(window_root(object->window), &at))
        return height;
    RECT area = rect_intersect(rect_offset(*rect, target.origin.x, target.origin.y), target.clip);
    keep(rect_offset(area, at.left, at.top), spoken_text(text, count, format));
    return height;
}

extern "C" int __wrap__Z9draw_textR7SurfaceRK4RECTS1_PKDsiibjjbj(
    Surface &surface, const RECT &clip, RECT rect, const char16_t *text, int count,
    int pixel_height, bool bold, uint32_t rgb, UINT dt_format, bool opaque, uint32_t bk_rgb)
{
    int height = __real__Z9draw_textR7SurfaceRK4RECTS1_PKDsiibjjbj(
        surface, clip, rect, text, count, pixel_height, bold, rgb, dt_format, opaque, bk_rgb);
    if (height && !(dt_format & DT_CALCRECT) && text && on_screen(surface))
        keep(rect_intersect(rect, clip), spoken_text(text, count, dt_format));
    return height;
}

void web_screen_text_frame(const uint32_t *frame, int width, int height)
{
    if (width != screen_width || height != screen_height)
        return;
    shown.erase(std::remove_if(shown.begin(), shown.end(),
                               [&](ShownText &t) {
                                   std::vector<uint32_t> now = pixels_under(frame, t.area);
                                   if (t.under.empty()) {
                                       t.under = std::move(now);
                                       return false;
                                   }
                                   return now != t.under;  // drawn over by something else
                               }),
                shown.end());
    std::vector<const ShownText *> order;
    for (const ShownText &t : shown)
        order.push_back(&t);
    std::sort(order.begin(), order.end(), [](const ShownText *a, const ShownText *b) {
        return a->area.top != b->area.top ? a->area.top < b->area.top : a->area.left < b->area.left;
    });
    // A row: the texts whose middles lie within the first one's height.
    std::u16string all;
    int row_bottom = -1;
    for (const ShownText *t : order) {
        int middle = (t->area.top + t->area.bottom) / 2;
        if (!all.empty())
            all += middle < row_bottom ? u" " : u"\n";
        if (middle >= row_bottom)
            row_bottom = t->area.bottom;
        all += t->text;
    }
    std::string text = utf8_from_wide(all);
    if (text != last_sent) {
        last_sent = text;
        page_set_screen_text(text.c_str());
    }
}
