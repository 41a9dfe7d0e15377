// The message loop as the layer's own modal loops (dialogs, message boxes,
// popup menus) and its hosts use it.
#pragma once

#include "platform/host_loop.h"
#include "platform/user/message.h"

// Takes one message (waiting when none is there), translates and dispatches
// it. False when WM_QUIT was taken: the quit is posted again, so that the
// outer loop ends too, as the real modal loops do.
bool pump_one_message();
// Composes the screen and hands it to the host if something changed.
void present_screen_if_changed();
// The host said the session ends (HostEnd): the main window is being closed,
// and a modal loop must not wait for an answer nobody will give.
bool session_ending();
