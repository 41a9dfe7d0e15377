// Benchmarks of text: a display line of digits drawn and measured once the
// glyphs are cached (what each repaint of the display costs).
#include <benchmark/benchmark.h>

#include "platform/gdi/text_render.h"
#include "platform/screen_geometry.h"

static void draw_display_line(benchmark::State &state)
{
    Surface surface;
    surface.resize(screen_width, 40, 0x00D2DDF2);
    RECT clip{0, 0, screen_width, 40};
    const char16_t line[] = u"-1 234 567.891";
    draw_text(surface, clip, clip, line, -1, 14, false, 0, DT_SINGLELINE | DT_VCENTER | DT_RIGHT,
              true,
              0x00D2DDF2);  // loads the face and caches the glyphs
    for (auto _ : state)
        benchmark::DoNotOptimize(draw_text(surface, clip, clip, line, -1, 14, false, 0,
                                           DT_SINGLELINE | DT_VCENTER | DT_RIGHT, true,
                                           0x00D2DDF2));
}
BENCHMARK(draw_display_line);

static void measure_display_line(benchmark::State &state)
{
    SIZE size;
    measure_text(u"-1 234 567.891", -1, TextFont{14, true}, DT_SINGLELINE, 0, size);
    for (auto _ : state) {
        measure_text(u"-1 234 567.891", -1, TextFont{14, true}, DT_SINGLELINE, 0, size);
        benchmark::DoNotOptimize(size);
    }
}
BENCHMARK(measure_display_line);

BENCHMARK_MAIN();
