// The calls each host defines under one set of names, for its record
// (host_functions.h). Free of the layer's types, so a host file that sees the
// real system's headers can declare them too.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host_input.h"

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
std::string host_languages();
void host_tape_changed();
