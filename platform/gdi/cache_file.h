// The rasteriser's small files in the cache folder (the first frame's glyphs,
// the faces' record): each is only a hint for a faster start, so a file that
// cannot be read is as good as none, and one is replaced whole or not at all.
#pragma once

#include <cstddef>
#include <string>

// The file at path, when it is a regular file (not a link, FIFO or device)
// of at most most bytes; false otherwise, and *text is then empty.
bool read_cache_file(const std::string &path, size_t most, std::string *text);
// Writes text beside the old file and renames the copy over it, making the
// file's folder (and the cache folder above it) if it is missing; false when
// it could not be written.
bool replace_cache_file(const std::string &path, const std::string &text);
