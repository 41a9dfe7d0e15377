// The system clipboard: the X11 CLIPBOARD selection, through SDL. While this
// program owns the selection, SDL answers other programs' requests from its
// event loop, which runs whenever the program waits for input.
#include <SDL.h>

#include "platform/host/host_functions.h"

bool host_clipboard_set(const std::string &text) { return SDL_SetClipboardText(text.c_str()) == 0; }

bool host_clipboard_get(std::string *text)
{
    if (!SDL_HasClipboardText())
        return false;
    char *got = SDL_GetClipboardText();  // "" when the owner does not answer
    if (!got)
        return false;
    *text = got;
    SDL_free(got);
    return !text->empty();
}
