// The temporary file a writer fills before one rename puts it in place of the
// file it replaces: for the registry store's values and the files of the
// program folder, and the installed copy's user folder (implemented in
// kernel/temporary_file.cpp).
#pragma once

#include <cstddef>
#include <string>

// Makes folder + prefix + a unique part of six letters and digits + suffix:
// created exclusively (an existing name, a link among them, is never opened),
// open for writing, and locked (flock) by this writer for as long as the
// descriptor stays open. The descriptor, with the path in *path; -1 when none
// can be made. folder is empty or ends with '/'.
int make_temporary_file(const std::string &folder, const std::string &prefix,
                        const std::string &suffix, std::string *path);
// Removes the temporary files of prefix and suffix in folder that writers
// killed before their rename left behind: regular files whose lock no one
// holds. Other things at such names (folders, links, FIFOs) stay untouched.
void remove_temporary_leftovers(const std::string &folder, const std::string &prefix,
                                const std::string &suffix);
// Writes all size bytes into the file (a write cut short goes on); false when
// the disk refused them.
bool write_whole(int fd, const char *bytes, size_t size);
// Makes every folder from the file system's root down to path (which ends
// with '/'); false when one is missing and cannot be made.
bool make_folder_path(const std::string &path);
// Makes a rename in folder itself survive a power cut.
void sync_folder(const std::string &folder);
