// The real clock behind timers and Sleep.
#include <chrono>
#include <thread>

#include "platform/host/desktop/host_desktop.h"

uint64_t host_now_ms()
{
    using namespace std::chrono;
    // steady_clock never steps back when the wall time is set; its epoch is unspecified, so only
    // differences mean anything.
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Blocks the calling thread for at least ms, possibly longer.
void host_sleep_ms(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
