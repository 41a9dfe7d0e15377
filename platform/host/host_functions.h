// The calls each host defines under one set of names and gathers into its
// record (HostRecord in platform/host.h). Only hosts and their tests see them;
// the layer reaches its host through the record alone.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host.h"

uint64_t host_now_ms();
bool host_wait_input(HostInput *out, uint64_t deadline_ms);
void host_sleep_ms(uint32_t ms);
void host_present(const uint32_t *pixels, int width, int height, const HostRect *changed = nullptr,
                  int count = 0);
void host_set_title(const std::string &title);
bool host_clipboard_set(const std::string &text);
bool host_clipboard_get(std::string *text);
bool host_instance_lock(const std::string &name);
void host_publish_window_class(const std::string &class_name, bool shown);
bool host_find_other_window(const std::string &class_name);
bool host_raise_other_window(const std::string &class_name);
void host_raise_window();
void host_set_status(const std::u16string &text);
void host_set_key_help(unsigned vk, const std::u16string &text);

// The record of a host that defines the calls above, with its own icon call
// (the icon is where the hosts differ most). Constant, so a record made with it
// is ready before any static initialiser runs.
constexpr HostRecord host_record(const char *name, void (*set_icon)(HMODULE, WORD))
{
    return HostRecord{
        name,
        host_now_ms,
        host_wait_input,
        host_sleep_ms,
        host_present,
        host_set_title,
        set_icon,
        host_clipboard_set,
        host_clipboard_get,
        host_instance_lock,
        host_publish_window_class,
        host_find_other_window,
        host_raise_other_window,
        host_raise_window,
        host_set_status,
        host_set_key_help,
    };
}
