// Benchmark of a long paste into an edit control: the text replaced and the
// view scrolled so the caret, at the end, stays in sight (what the window
// waits on after Ctrl+V of a long clipboard). Run with the edit's default
// limit (30,000 characters) and with a limit that takes 10 MB.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/host/headless/headless.h"
#include "platform/winapi.h"

namespace {

void paste_into_edit(benchmark::State &state)
{
    const size_t length = static_cast<size_t>(state.range(0));
    headless_reset();
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"PasteHolder";
    RegisterClassW(&wc);
    HWND holder = CreateWindowExW(0, u"PasteHolder", u"", WS_VISIBLE, 0, 0, 176, 180, nullptr,
                                  nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExW(0, WC_EDITW, u"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10,
                                150, 20, holder, nullptr, nullptr, nullptr);
    SendMessageW(edit, EM_LIMITTEXT, length, 0);
    std::string text;
    const char digits[] = "0123456789.Wi";
    for (size_t i = 0; i < length; ++i)
        text += digits[i % (sizeof digits - 1)];
    headless_set_clipboard(text);
    for (auto _ : state) {
        SetWindowTextW(edit, u"");
        SendMessageW(edit, WM_PASTE, 0, 0);
    }
    if (static_cast<size_t>(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0)) != length)
        state.SkipWithError("the paste was cut short");
    DestroyWindow(holder);
}
BENCHMARK(paste_into_edit)->Arg(30000)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
