// The program's start in the browser: the page has taken the profile's lock and
// laid out the files, then runs main, which hands the layer the web host and
// runs WinMain as the phone's loader would. Hiding the page tells the program,
// which saves its settings, since a phone's browser may end a hidden page
// without asking; another tab taking over closes it as the user would.
#include <emscripten.h>

#include "platform/host/web/web_host.h"
#include "platform/platform_setup.h"
#include "platform/winapi.h"

namespace {

// The page's storage: the program folder and the registry's configuration folder.
const char program_file[] = "/calculator/program/calculator";
const char config_home[] = "/calculator/config";

EM_JS(void, page_program_ended, (int code), { Module.page.programEnded(code); });

}  // namespace

int main()
{
    if (!platform_use_host(web_host_record))
        return 1;
    platform_keep_records(false);  // the records are for tests; a long session would only grow them
    platform_set_module_path(program_file);
    platform_set_config_home(config_home);
    HINSTANCE program = instance_from_resources(&program_resources);
    WCHAR command_line[] = u"";
    int code = WinMain(program, nullptr, command_line, SW_SHOW);
    web_stop_if_yielded();
    page_program_ended(code);
    return code;
}
