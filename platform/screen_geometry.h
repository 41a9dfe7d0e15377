// Geometry of the phone screen: the one place that says how big everything is.
#pragma once

const int screen_width = 176;         // pixels; the width of every keypad picture
const int screen_height = 220;        // pixels
const int title_strip_height = 18;    // window title or dialog caption, at the top
const int softkey_strip_height = 22;  // the two soft-key labels, at the bottom
const int client_top = title_strip_height;
const int client_height = screen_height - title_strip_height - softkey_strip_height;
