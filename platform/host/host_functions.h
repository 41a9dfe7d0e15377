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
void host_present(const uint32_t *pixels, int width, int height);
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
