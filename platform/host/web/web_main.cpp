// The program's start in the browser: the page has taken the profile's lock and
// laid out the files, then runs main, which runs WinMain as the phone's loader
// would. Hiding the page saves the settings as a normal exit does, since a phone's
// browser may end a hidden page without asking.
#include <emscripten.h>

#include "platform/host/web/web_host.h"
#include "platform/platform_setup.h"
#include "platform/winapi.h"
#include "settings/options.h"

namespace {

// The page's storage: the program folder and the registry's configuration folder.
const char program_file[] = "/calculator/program/calculator";
const char config_home[] = "/calculator/config";

EM_JS(void, page_program_ended, (int code), { Module.page.programEnded(code); });

}  // namespace

int main()
{
    platform_keep_records(false);  // the records are for tests; a long session would only grow them
    platform_set_module_path(program_file);
    platform_set_config_home(config_home);
    web_set_save_handler(save_options);
    HINSTANCE program = instance_from_resources(&program_resources);
    WCHAR command_line[] = u"";
    int code = WinMain(program, nullptr, command_line, SW_SHOW);
    page_program_ended(code);
    return code;
}
