/* The floor the desktop program is measured against: a bare SDL window on the
 * same plain software framebuffer, the calculator's size at a factor (or a
 * given size), that answers each key press by repainting the rectangles a
 * digit repaints (the number's cells and the drawn key) and each release by
 * the key alone. With --fonts it loads fontconfig and FreeType (the DejaVu
 * face) before its first frame, as the calculator's text stack does. With
 * --rects FILE it repaints, for each key event of a round (5 down, 5 up,
 * Backspace down, Backspace up), exactly the rectangles the program repainted
 * for it (key_latency's RECTS_OUT), so both windows send the server the same
 * pixels. Written in C, so that no C++ runtime is counted in the floor.
 *     bare_window [--fonts] [--rects FILE] [--size WxH] FACTOR
 */
#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { phone_w = 176, phone_h = 220 + 14 + 184 }; /* screen, status line, drawn keypad */
static const SDL_Rect digit_band = {100, 20, 76, 26}; /* the number's cells, phone pixels */
static const SDL_Rect drawn_key = {61, 318, 54, 24};  /* key 5 of the drawn keypad */
enum { max_rects = 64 };

struct Event {
    SDL_Rect rects[max_rects];
    int count;
};

static SDL_Rect scaled(SDL_Rect r, int f)
{
    SDL_Rect s = {r.x * f, r.y * f, r.w * f, r.h * f};
    return s;
}

static void load_fonts(void)
{
    FcInit();
    FcPattern *pattern = FcNameParse((const FcChar8 *)"DejaVu Sans");
    FcConfigSubstitute(NULL, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern *match = FcFontMatch(NULL, pattern, &result);
    FcChar8 *file = NULL;
    FT_Library library;
    FT_Face face;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FT_Init_FreeType(&library) == 0)
        FT_New_Face(library, (const char *)file, 0, &face);
}

static void paint(SDL_Window *window, const SDL_Rect *rects, int count, Uint32 colour)
{
    SDL_Surface *s = SDL_GetWindowSurface(window);
    if (!s)
        return;
    for (int i = 0; i < count; ++i)
        SDL_FillRect(s, &rects[i], colour);
    SDL_UpdateWindowSurfaceRects(window, rects, count);
}

/* The program's rectangles of each event of a round; 0 when none were read. */
static int read_rects(const char *path, struct Event events[4])
{
    FILE *in = fopen(path, "r");
    if (!in)
        return 0;
    unsigned event;
    SDL_Rect r;
    int any = 0;
    while (fscanf(in, "%u %d %d %d %d", &event, &r.x, &r.y, &r.w, &r.h) == 5)
        if (event < 4 && events[event].count < max_rects) {
            events[event].rects[events[event].count++] = r;
            any = 1;
        }
    fclose(in);
    return any;
}

int main(int argc, char **argv)
{
    static struct Event events[4];
    int fonts = 0, recorded = 0, width = 0, height = 0, factor = 2;
    for (int arg = 1; arg < argc; ++arg) {
        if (strcmp(argv[arg], "--fonts") == 0)
            fonts = 1;
        else if (strcmp(argv[arg], "--rects") == 0 && arg + 1 < argc)
            recorded = read_rects(argv[++arg], events);
        else if (strcmp(argv[arg], "--size") == 0 && arg + 1 < argc)
            sscanf(argv[++arg], "%dx%d", &width, &height);
        else
            factor = atoi(argv[arg]);
    }
    if (factor < 1 || factor > 16)
        factor = 2;
    if (width <= 0 || height <= 0) {
        width = phone_w * factor;
        height = phone_h * factor;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    if (fonts)
        load_fonts();
    SDL_Window *window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_SHOWN);
    if (!window)
        return 1;
    SDL_Rect whole = {0, 0, width, height};
    paint(window, &whole, 1, 0xFFFFFFFF);
    const SDL_Rect press[2] = {scaled(digit_band, factor), scaled(drawn_key, factor)};
    int dark = 0;
    unsigned key_events = 0;
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            break;
        if (recorded && (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP)) {
            if (e.type == SDL_KEYDOWN && e.key.repeat)
                continue;
            const struct Event *ev = &events[key_events++ % 4];
            dark = !dark;
            if (ev->count > 0)
                paint(window, ev->rects, ev->count, dark ? 0xFF202020 : 0xFFD2DDF2);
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
