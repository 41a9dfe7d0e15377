// The program's start on Windows: the folders, then WinMain with the
// program's resources, as the phone's loader would. The one file of the Win32
// host that sees the layer (and so never <windows.h>).
#include <string>

#include "platform/host/desktop/host_desktop.h"
#include "platform/host/host_functions.h"
#include "platform/host/win32/win32_host.h"
#include "platform/platform_setup.h"
#include "platform/winapi.h"

namespace {

HMODULE icon_module = nullptr;

const uint8_t *resource_bytes(WORD id, LPCWSTR type, size_t *size)
{
    HRSRC found = FindResourceW(icon_module, MAKEINTRESOURCEW(id), type);
    HGLOBAL loaded = found ? LoadResource(icon_module, found) : nullptr;
    *size = loaded ? SizeofResource(icon_module, found) : 0;
    return loaded ? static_cast<const uint8_t *>(LockResource(loaded)) : nullptr;
}

const uint8_t *icon_image(unsigned id, size_t *size)
{
    return id <= 0xFFFF ? resource_bytes(static_cast<WORD>(id), RT_ICON, size) : nullptr;
}

// The main window's class icon: its group's directory and images, from the
// module's resources, to the window.
void set_icon(HMODULE module, WORD group_id)
{
    icon_module = module;
    size_t group_size = 0;
    const uint8_t *group = resource_bytes(group_id, RT_GROUP_ICON, &group_size);
    win32_set_icon(group, group_size, icon_image);
}

const HostRecord win32_host_record = host_record("Win32", set_icon);

}  // namespace

int main(int argc, char **argv)
{
    // --help in the user's language, naming the Windows program's files
    CommandLineAnswer answer = answer_command_line(argc, argv, help_text(host_languages(), true));
    if (answer.status >= 0) {
        win32_tell(answer.text, answer.is_error);
        return answer.status;
    }
    if (!platform_use_host(win32_host_record))
        return 1;
    platform_keep_records(false);  // the records are for tests; a long session would only grow them
    std::string module = win32_module_path();
    std::string roaming = win32_roaming_folder();
    std::string user = roaming.empty() ? std::string() : roaming + "/calculator/";
    // settings as the layer's files under %APPDATA%\calculator\registry
    if (!roaming.empty())
        platform_set_config_home(roaming);
    // an installed copy keeps the user's skins and lists in the user's folder,
    // which receives the shipped ones it lacks, as the Linux one does
    platform_set_module_path(module);
    size_t slash = module.rfind('/');
    if (!user.empty() && slash != std::string::npos && win32_is_installed(module)) {
        if (fill_user_folder(module.substr(0, slash + 1), user))
            platform_set_module_path(user + module.substr(slash + 1));
        else  // the shipped folder, read-only for the user, rather than nothing
            win32_tell("The folder for skins and lists cannot be made: " + user +
                           "\nThe shipped ones are used, and changes to them cannot be saved.\n",
                       true);
    }
    HINSTANCE program = instance_from_resources(&program_resources);
    std::u16string command_line = platform_command_line(argc, argv);
    int code = WinMain(program, nullptr, command_line.data(), SW_SHOW);
    win32_close_window();
    return code;
}
