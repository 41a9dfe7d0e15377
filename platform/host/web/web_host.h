// What the files of the web host share. The page (web/calculator.js) is the
// other half: it queues the input, draws the frames, keeps the files.
#pragma once

// Input codes the page queues beside the host's own (HostInputKind): they never
// leave the host.
enum WebInputKind {
    WebSave = 100,   // the page was hidden: write the settings as a normal exit does
    WebYield = 101,  // another tab takes over: write the settings, then stop for good
};

// What the page's hiding saves (the program's settings write), set before WinMain.
void web_set_save_handler(void (*save)());
