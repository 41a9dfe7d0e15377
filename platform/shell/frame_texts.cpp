// The desktop frame's texts, handed to the host only when they change, so a
// program may set them after every key without cost.
#include <map>
#include <string>

#include "platform/host.h"
#include "platform/reset_hook.h"
#include "platform/shell/frame_texts.h"

namespace {

// Kept as given, so that an unchanged text is recognised without a conversion
// or an allocation: the status is set after every key.
std::u16string status;
std::map<UINT, std::u16string> key_help;
std::u16string unused_key_text;

void reset_desktop_frame()
{
    status.clear();
    key_help.clear();
    unused_key_text.clear();
}
[[maybe_unused]] const int reset_added = add_reset_hook(reset_desktop_frame);

}  // namespace

void set_desktop_status(const WCHAR *text)
{
    if (!text)
        text = u"";
    if (status == text)
        return;
    status = text;
    host().set_status(status);
}

void set_desktop_key_help(UINT vk, const WCHAR *text)
{
    if (!text)
        text = u"";
    auto found = key_help.find(vk);
    if (found != key_help.end() && found->second == text)
        return;
    host().set_key_help(vk, key_help[vk] = text);
}

void set_desktop_unused_key_text(const WCHAR *after_name)
{
    unused_key_text = after_name ? after_name : u"";
}

std::u16string desktop_unused_key_text() { return unused_key_text; }
