// The floor the desktop program is measured against: a bare SDL window on the
// same plain software framebuffer, the calculator's size at a factor, that
// answers each key press by repainting the rectangles a digit repaints (the
// number's cells and the drawn key) and each release by the key alone. With
// --fonts it loads fontconfig and FreeType (the DejaVu face) before its first
// frame, as the calculator's text stack does. With --rects FILE it repaints,
// for each key event of a round (5 down, 5 up, Backspace down, Backspace up),
// exactly the rectangles the program repainted for it (key_latency's
// RECTS_OUT), so both windows send the server the same pixels.
//     bare_window [--fonts] [--rects FILE] FACTOR
#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const int phone_w = 176, phone_h = 220 + 14 + 184;  // screen, status line, drawn keypad
const SDL_Rect digit_band{100, 20, 76, 26};         // the number's cells, phone pixels
const SDL_Rect drawn_key{61, 318, 54, 24};          // key 5 of the drawn keypad

SDL_Rect scaled(const SDL_Rect &r, int f) { return SDL_Rect{r.x * f, r.y * f, r.w * f, r.h * f}; }

void load_fonts()
{
    FcInit();
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>("DejaVu Sans"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcChar8 *file = nullptr;
    FT_Library library;
    FT_Face face;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FT_Init_FreeType(&library) == 0)
        FT_New_Face(library, reinterpret_cast<const char *>(file), 0, &face);
}

void paint(SDL_Window *window, const SDL_Rect *rects, int count, Uint32 colour)
{
    SDL_Surface *s = SDL_GetWindowSurface(window);
    if (!s)
        return;
    for (int i = 0; i < count; ++i)
        SDL_FillRect(s, &rects[i], colour);
    SDL_UpdateWindowSurfaceRects(window, rects, count);
}

// The program's rectangles of each event of a round; false when none were read.
bool read_rects(const char *path, std::vector<SDL_Rect> (&events)[4])
{
    FILE *in = std::fopen(path, "r");
    if (!in)
        return false;
    unsigned event;
    SDL_Rect r;
    bool any = false;
    while (std::fscanf(in, "%u %d %d %d %d", &event, &r.x, &r.y, &r.w, &r.h) == 5)
        if (event < 4) {
            events[event].push_back(r);
            any = true;
        }
    std::fclose(in);
    return any;
}

}  // namespace

int main(int argc, char **argv)
{
    int arg = 1;
    bool fonts = argc > arg && std::strcmp(argv[arg], "--fonts") == 0;
    arg += fonts;
    std::vector<SDL_Rect> events[4];
    bool recorded = false;
    if (argc > arg + 1 && std::strcmp(argv[arg], "--rects") == 0) {
        recorded = read_rects(argv[arg + 1], events);
        arg += 2;
    }
    int factor = argc > arg ? std::atoi(argv[arg]) : 2;
    if (factor < 1 || factor > 16)
        factor = 2;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    if (fonts)
        load_fonts();
    SDL_Window *window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          phone_w * factor, phone_h * factor, SDL_WINDOW_SHOWN);
    if (!window)
        return 1;
    SDL_Rect whole{0, 0, phone_w * factor, phone_h * factor};
    paint(window, &whole, 1, 0xFFFFFFFF);
    const SDL_Rect press[2] = {scaled(digit_band, factor), scaled(drawn_key, factor)};
    bool dark = false;
    unsigned key_events = 0;
    for (SDL_Event e; SDL_WaitEvent(&e);) {
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            break;
        if (recorded && (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP)) {
            if (e.type == SDL_KEYDOWN && e.key.repeat)
                continue;
            const std::vector<SDL_Rect> &rects = events[key_events++ % 4];
            dark = !dark;
            if (!rects.empty())
                paint(window, rects.data(), static_cast<int>(rects.size()),
                      dark ? 0xFF202020 : 0xFFD2DDF2);
        } else if (e.type == SDL_KEYDOWN) {
            dark = !dark;
            paint(window, press, 2, dark ? 0xFF202020 : 0xFFD2DDF2);
        } else if (e.type == SDL_KEYUP) {
            paint(window, &press[1], 1, 0xFFE4E4E0);
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SDL_UpdateWindowSurface(window);
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
