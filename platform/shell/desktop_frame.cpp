// The desktop frame's texts, handed to the host in UTF-8 only when they
// change, so a program may set them after every key without cost.
#include <map>
#include <string>

#include "platform/host.h"
#include "platform/kernel/utf.h"
#include "platform/platform_setup.h"
#include "platform/shell/desktop_frame.h"

namespace {

// Kept as given, so that an unchanged text is recognised without a conversion
// or an allocation: the status is set after every key.
std::u16string status;
std::map<UINT, std::u16string> key_help;

void reset_desktop_frame()
{
    status.clear();
    key_help.clear();
}

void hook_reset_once()
{
    static bool hooked = false;
    if (!hooked) {
        platform_add_reset_hook(reset_desktop_frame);
        hooked = true;
    }
}

}  // namespace

void set_desktop_status(const WCHAR *text)
{
    hook_reset_once();
    if (!text)
        text = u"";
    if (status == text)
        return;
    status = text;
    static std::string utf8;
    utf8_from_wide_into(status, utf8);
    host_set_status(utf8);
}

void set_desktop_key_help(UINT vk, const WCHAR *text)
{
    hook_reset_once();
    if (!text)
        text = u"";
    auto found = key_help.find(vk);
    if (found != key_help.end() && found->second == text)
        return;
    key_help[vk] = text;
    static std::string utf8;
    utf8_from_wide_into(text, utf8);
    host_set_key_help(vk, utf8);
}
