// Whole-file reading for the skin maker, with a limit far above any picture
// it takes, so that a device or a huge file is refused instead of filling memory.
#include <cerrno>
#include <cstdio>

#include "tools/skin_maker/image.h"

namespace skin_maker {

const size_t file_bytes_max = 64u << 20;

bool read_whole_file(const std::string &path, std::vector<uint8_t> *bytes)
{
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::vector<uint8_t> out;
    uint8_t block[65536];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) {
        out.insert(out.end(), block, block + n);
        if (out.size() > file_bytes_max) {
            std::fclose(f);
            errno = EFBIG;
            return false;
        }
    }
    bool ok = !std::ferror(f);
    int saved = errno;
    std::fclose(f);
    errno = saved;
    if (ok)
        *bytes = std::move(out);
    return ok;
}

}  // namespace skin_maker
