// The program's start on Windows: the folders, then WinMain with the
// program's resources, as the phone's loader would. The one file of the Win32
// host that sees the layer (and so never <windows.h>).
#include <string>

#include "platform/host/win32/win32_host.h"
#include "platform/kernel/utf.h"
#include "platform/platform_setup.h"
#include "platform/winapi.h"

int main(int argc, char **argv)
{
    platform_keep_records(false);  // the records are for tests; a long session would only grow them
    std::string module = win32_module_path();
    std::string roaming = win32_roaming_folder();
    std::string user = roaming.empty() ? std::string() : roaming + "/calculator/";
    // settings as the layer's files under %APPDATA%\calculator\registry
    if (!roaming.empty())
        platform_set_config_home(roaming);
    // an installed copy keeps the user's skins and lists in the user's folder,
    // filled from the shipped ones at its first start
    if (!user.empty() && win32_is_installed(module)) {
        size_t slash = module.rfind('/');
        std::string name = slash == std::string::npos ? module : module.substr(slash + 1);
        win32_fill_folder(module.substr(0, slash == std::string::npos ? 0 : slash), user);
        platform_set_module_path(user + name);
    } else {
        platform_set_module_path(module);
    }
    HINSTANCE program = instance_from_resources(&program_resources);
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += ' ';
        line += argv[i];
    }
    std::u16string command_line = wide_from_utf8(line);
    int code = WinMain(program, nullptr, command_line.data(), SW_SHOW);
    win32_close_window();
    return code;
}
