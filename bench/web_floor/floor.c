// The floor the web page's first visit is measured against: the least an
// Emscripten page does to show a phone screen. It fills a frame of the phone
// screen's size and hands it to the page's canvas, as the calculator's web
// host hands its frames (bench/web_first_visit.sh).
#include <emscripten.h>
#include <stdint.h>
#include <stdlib.h>

enum { width = 176, height = 220 };

EM_JS(void, floor_present, (const uint8_t *rgba, int w, int h), {
    const canvas = document.getElementById('screen');
    canvas.getContext('2d').putImageData(
        new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + w * h * 4)), w, h), 0, 0);
    window.calculatorPage.firstFrameMs = performance.now();
});

int main(void)
{
    uint8_t *rgba = malloc(width * height * 4);
    for (int i = 0; i < width * height; ++i) {
        rgba[i * 4] = (uint8_t)(i % width);
        rgba[i * 4 + 1] = (uint8_t)(i / width);
        rgba[i * 4 + 2] = 0x80;
        rgba[i * 4 + 3] = 0xFF;
    }
    floor_present(rgba, width, height);
    free(rgba);
    return 0;
}
