// What the files of the web host share. The page (web/calculator.js) is the
// other half: it queues the input, draws the frames, keeps the files.
#pragma once

#include <cstdint>

#include "platform/host.h"

// Input codes the page queues beside the host's own (HostInputKind): they never
// leave the host.
enum WebInputKind {
    WebSave = 100,   // the page was hidden: write the settings as a normal exit does
    WebYield = 101,  // another tab takes over: write the settings, then stop for good
};

// What the page's hiding saves (the program's settings write), set before WinMain.
void web_set_save_handler(void (*save)());

// The input the page packed as kind | data << 8: a key, a character, or a
// pointer's phone pixel (x in data's low 11 bits, y in the next 11).
HostInput web_input_from_packed(int kind, unsigned data);

// A frame is shown: the texts still under it go to the page's screen-reader
// mirror (web_screen_text.cpp).
void web_screen_text_frame(const uint32_t *frame, int width, int height);
