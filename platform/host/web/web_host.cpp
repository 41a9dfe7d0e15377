// The web host behind platform/host.h: the page's input queue, waited on through
// Asyncify so the program's loops run unchanged; frames onto the page's canvas;
// the browser's clock, clipboard and title. The files live in the browser's
// storage, written back whenever the program goes idle after changing them.
// One copy per browser profile is the page's business (a lock taken before the
// program starts), so the instance lock here always succeeds.
#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "platform/host/web/web_host.h"
#include "platform/utf.h"

namespace {

bool yielded = false;        // another tab took over: stop once the program has closed
bool hide_pending = false;   // the program was told the page is hidden: store what it saves
std::vector<uint32_t> rgba;  // the frame as the canvas takes it

// ---- the page's side (web/site/page.js keeps Module.page) -----------------------

// The next queued input packed as kind | data << 8 (data: key or character);
// 0 when none waits.
EM_JS(int, page_take_input, (), { return Module.page.takeInput(); });
// Resolves when input arrives or timeout_ms pass (-1: no timeout).
EM_ASYNC_JS(void, page_wait_input, (double timeout_ms),
            { await Module.page.waitInput(timeout_ms); });
// Writes the files back to the browser's storage if they changed since the last time.
EM_JS(void, page_sync_files, (), { Module.page.syncFiles(); });
EM_ASYNC_JS(void, page_flush_files, (), { await Module.page.flushFiles(); });
// Never returns: the page shows that another tab has the calculator.
EM_ASYNC_JS(void, page_stop, (), { await Module.page.stopped(); });
EM_JS(void, page_present, (const void *rgba, int width, int height),
      { Module.page.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });
EM_JS(void, page_set_title, (const char *title), { Module.page.setTitle(UTF8ToString(title)); });
EM_JS(void, page_set_status, (const char *text), { Module.page.setStatus(UTF8ToString(text)); });
EM_JS(void, page_set_key_help, (unsigned vk, const char *text),
      { Module.page.setKeyHelp(vk, UTF8ToString(text)); });
EM_ASYNC_JS(int, page_clipboard_set, (const char *text),
            { return await Module.page.clipboardSet(UTF8ToString(text)) ? 1 : 0; });
// The clipboard's text kept by the page: its UTF-8 size, -1 when there is none.
EM_ASYNC_JS(int, page_clipboard_read, (), { return await Module.page.clipboardRead(); });
EM_JS(void, page_clipboard_copy_out, (char *buffer, int size),
      { stringToUTF8(Module.page.clipboardText, buffer, size); });
EM_JS(void, page_raise, (), { window.focus(); });

}  // namespace

void web_stop_if_yielded()
{
    if (!yielded)
        return;
    page_flush_files();
    page_stop();
}

uint64_t host_now_ms() { return static_cast<uint64_t>(emscripten_get_now()); }

bool host_wait_input(HostInput *out, uint64_t deadline_ms)
{
    // Whatever the program wrote while handling the last input is stored before
    // it waits: a tab closed now loses nothing.
    if (hide_pending)
        page_flush_files();  // what the program saved on hearing of the hiding, stored now
    else
        page_sync_files();
    hide_pending = false;
    web_tape_send();
    for (;;) {
        int packed = page_take_input();
        int kind = packed & 0xFF;
        unsigned data = static_cast<unsigned>(packed) >> 8;
        if (kind == WebSave) {
            hide_pending = true;
            kind = HostHide;
        }
        if (kind == WebYield) {
            yielded = true;
            kind = HostClose;
        }
        if (kind) {
            *out = web_input_from_packed(kind, data);
            return true;
        }
        uint64_t now = host_now_ms();
        if (deadline_ms != host_forever && now >= deadline_ms)
            return false;
        page_wait_input(deadline_ms == host_forever ? -1.0
                                                    : static_cast<double>(deadline_ms - now));
    }
}

void host_sleep_ms(uint32_t ms) { emscripten_sleep(ms); }

void host_present(const uint32_t *pixels, int width, int height, const HostRect *, int)
{
    size_t count = static_cast<size_t>(width) * height;
    rgba.resize(count);
    for (size_t i = 0; i < count; ++i) {  // 0x00RRGGBB to the canvas's R, G, B, A bytes
        uint32_t p = pixels[i];
        rgba[i] = 0xFF000000u | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
    }
    page_present(rgba.data(), width, height);
    web_screen_text_frame(pixels, width, height);
}

void host_set_title(const std::string &title) { page_set_title(title.c_str()); }
// The page's frame: the status line under the screen, the tooltips of its keys.
void host_set_status(const std::u16string &text) { page_set_status(utf8_from_wide(text).c_str()); }
void host_set_key_help(unsigned vk, const std::u16string &text)
{
    page_set_key_help(vk, utf8_from_wide(text).c_str());
}
bool host_clipboard_set(const std::string &text) { return page_clipboard_set(text.c_str()) != 0; }

bool host_clipboard_get(std::string *text)
{
    int size = page_clipboard_read();  // a refused or failed read counts as no text
    if (size < 0)
        return false;
    std::vector<char> buffer(static_cast<size_t>(size) + 1);
    page_clipboard_copy_out(buffer.data(), size + 1);
    text->assign(buffer.data(), static_cast<size_t>(size));
    return true;
}

bool host_instance_lock(const std::string &) { return true; }
void host_publish_window_class(const std::string &, bool) {}
bool host_find_other_window(const std::string &) { return false; }
bool host_raise_other_window(const std::string &) { return false; }
void host_raise_window() { page_raise(); }
