// The window's factor of the last run, kept beside the settings store in
// <config>/calculator/window-scale as the factor and the frame's arrangement
// ("2 beside"; a file of an older copy holds the factor alone), and after them
// "tape" or "no-tape" once F12 showed or hid the tape (without either word
// no choice was made, as in the files of copies before the tape: a start
// then takes the default). Read as a regular file only (a FIFO or a device
// put there never holds the start), written beside the old value and renamed
// over it. Both desktop hosts keep it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host/desktop/desktop_frame.h"
#include "platform/host/desktop/host_desktop.h"
#include "platform/platform_setup.h"
#include "platform/regular_file.h"

namespace {

std::string window_factor_file()
{
    std::string folder = platform_config_folder();
    return folder.empty() ? folder : folder + "window-scale";
}

}  // namespace

int remembered_window_factor(int *arrangement, FrameTapeKept *tape)
{
    if (arrangement)
        *arrangement = -1;
    if (tape)
        *tape = FrameTapeUnchosen;
    std::string path = window_factor_file();
    // a FIFO or device put there must not hold the start
    int fd = path.empty() ? -1 : open_regular_file(path.c_str(), O_RDONLY, 0);
    FILE *in = fd < 0 ? nullptr : fdopen(fd, "r");
    if (!in) {
        if (fd >= 0)
            close(fd);
        return 0;
    }
    char text[32] = "";
    bool read = std::fgets(text, sizeof text, in) != nullptr;
    std::fclose(in);
    char *end = text;
    long value = read ? std::strtol(text, &end, 10) : 0;
    if (end == text || value < 1 || value > 64)
        return 0;
    char name[16] = "", tape_word[8] = "";
    int words = std::sscanf(end, " %15[a-z-] %7[a-z-]", name, tape_word);
    if (arrangement && words >= 1)
        *arrangement = frame_arrangement_named(name);
    if (tape && words == 2)
        *tape = std::string(tape_word) == "tape"      ? FrameTapeShown
                : std::string(tape_word) == "no-tape" ? FrameTapeHidden
                                                      : FrameTapeUnchosen;
    return static_cast<int>(value);
}

FrameChoice window_start_choice(int area_w, int area_h, int border_w, int border_h)
{
    FrameChoice kept{-1, 0};
    FrameTapeKept tape = FrameTapeUnchosen;
    kept.factor = remembered_window_factor(&kept.arrangement, &tape);
    return frame_start(area_w, area_h, border_w, border_h, kept, tape);
}

// Written beside the old value and renamed over it: a crash leaves one or the other.
void remember_window_factor(int value, int arrangement)
{
    std::string path = window_factor_file();
    int kept_arrangement = -1;
    FrameTapeKept kept_tape = FrameTapeUnchosen;
    const FrameTapeKept tape = frame_tape_kept();
    if (path.empty() || value < 1 ||
        (value == remembered_window_factor(&kept_arrangement, &kept_tape) &&
         arrangement == kept_arrangement && tape == kept_tape))
        return;
    std::string folder = path.substr(0, path.rfind('/'));
    mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);  // the configuration folder, if new
    mkdir(folder.c_str(), 0700);
    std::string tmp = path + ".tmp";
    // Made anew, never followed or waited on: whatever was left at the name goes.
    unlink(tmp.c_str());
    int fd = open_regular_file(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    // stdio, not iostreams: the program needs no stream or locale machinery
    FILE *out = fd < 0 ? nullptr : fdopen(fd, "w");
    if (!out) {
        if (fd >= 0)
            close(fd);
        return;
    }
    const char *name = frame_arrangement_name(arrangement);
    const char *word = tape == FrameTapeShown ? "tape" : tape == FrameTapeHidden ? "no-tape" : "";
    std::string line = std::to_string(value);
    if (*name || *word)  // the tape's word comes second: "any" arrangement before it if none
        line += std::string(" ") + (*name ? name : "any");
    if (*word)
        line += std::string(" ") + word;
    bool written = std::fprintf(out, "%s\n", line.c_str()) > 0;
    if (std::fclose(out) != 0 || !written)
        return;
    rename(tmp.c_str(), path.c_str());
}

void remember_tape_choice()
{
    int arrangement = -1;
    const int value = remembered_window_factor(&arrangement);
    remember_window_factor(value, arrangement);
}
