// The web host's record. The page has its own icon and is one copy per
// browser profile, so the icon and the single-instance calls do nothing here.
#include "platform/host/web/web_host.h"

namespace {

void keep_page_icon(HMODULE, WORD) {}

}  // namespace

const HostRecord web_host_record = host_record("web", keep_page_icon);
