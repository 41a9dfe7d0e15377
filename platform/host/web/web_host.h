// What the files of the web host share. The page (web/site/page.js) is the
// other half: it queues the input, draws the frames, keeps the files.
#pragma once

#include <cstdint>

#include "platform/host/host_functions.h"

// Input codes the page queues beside the host's own (HostInputKind): they never
// leave the host.
enum WebInputKind {
    WebSave = 100,   // the page was hidden: the program hears HostHide and saves
    WebYield = 101,  // another tab takes over: the program closes as it normally does
};

// The record main hands to the layer.
extern const HostRecord web_host_record;
// After WinMain: when another tab took over, writes the files back and stops
// for good (the page says why); else returns.
void web_stop_if_yielded();

// The input the page packed as kind | data << 8: a key (with the character the
// layout typed with it in data's bits 8-23), a character, or a pointer's phone
// pixel (x in data's low 11 bits, y in the next 11).
HostInput web_input_from_packed(int kind, unsigned data);

// The program is about to wait: the tape's lines that changed since the last
// time go to the page (web_tape.cpp).
void web_tape_send();

// A frame is shown: the texts still under it go to the page's screen-reader
// mirror (web_screen_text.cpp).
void web_screen_text_frame(const uint32_t *frame, int width, int height);
