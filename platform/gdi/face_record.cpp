// The record of the faces fontconfig found (face_record.h). One line each:
//     faces 1
//     if CONDITION
//     face STYLE INDEX SYNTHETIC STAMP PATH     (STYLE 0 regular, 1 bold)
//     watch STAMP PATH
// where STAMP is "KIND SIZE INODE MTIME_NS", KIND f (regular file), d
// (folder), o (anything else) or - (absent: nothing to stat). A path is the
// rest of its line, spaces and all.
#include "platform/gdi/face_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "platform/gdi/cache_file.h"
#include "platform/regular_file.h"

namespace {

const char first_line[] = "faces 1";

struct Stamp {
    char kind = '-';
    int64_t size = 0;
    uint64_t inode = 0;
    int64_t mtime_ns = 0;
    bool operator==(const Stamp &other) const
    {
        return kind == other.kind && size == other.size && inode == other.inode &&
               mtime_ns == other.mtime_ns;
    }
};

Stamp stamp_from(const struct stat &st)
{
    Stamp s;
    s.kind = S_ISREG(st.st_mode) ? 'f' : S_ISDIR(st.st_mode) ? 'd' : 'o';
    s.size = static_cast<int64_t>(st.st_size);
    s.inode = static_cast<uint64_t>(st.st_ino);
    s.mtime_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

// A path that cannot be stat'ed for any reason reads as absent: a folder
// made unreadable since is a change like any other.
Stamp stamp_of(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? stamp_from(st) : Stamp{};
}

std::string stamp_text(const Stamp &s)
{
    char text[96];
    std::snprintf(text, sizeof text, "%c %" PRId64 " %" PRIu64 " %" PRId64, s.kind, s.size, s.inode,
                  s.mtime_ns);
    return text;
}

// "KIND SIZE INODE MTIME_NS " at the start of text; the rest is the path.
bool parse_stamp(const char *text, Stamp *s, const char **path)
{
    int used = 0;
    if (std::sscanf(text, "%c %" SCNd64 " %" SCNu64 " %" SCNd64 " %n", &s->kind, &s->size,
                    &s->inode, &s->mtime_ns, &used) != 4 ||
        used == 0 || s->kind == '\0' || !std::strchr("fdo-", s->kind) || text[used - 1] != ' ')
        return false;
    *path = text + used;
    return **path != '\0';
}

bool one_line(const std::string &text) { return text.find('\n') == std::string::npos; }

void close_faces(RecordedFace faces[2])
{
    for (int i = 0; i < 2; ++i) {
        if (faces[i].fd >= 0)
            close(faces[i].fd);
        faces[i] = RecordedFace{};
    }
}

// The face's file, opened, when it is the file stamped: the descriptor is
// checked too, so a file renamed into its place in between is not taken.
int open_stamped(const std::string &path, const Stamp &recorded)
{
    if (recorded.kind != 'f' || !(stamp_of(path) == recorded))
        return -1;
    int fd = open_regular_file(path.c_str(), O_RDONLY, 0);
    struct stat st;
    if (fd >= 0 && (fstat(fd, &st) != 0 || !(stamp_from(st) == recorded))) {
        close(fd);
        fd = -1;
    }
    return fd;
}

// One line of the record; false when it is not one or does not hold today.
bool check_line(const std::string &line, const std::vector<std::string> &conditions,
                size_t *conditions_seen, RecordedFace faces[2], int *faces_seen)
{
    Stamp stamp;
    const char *path = nullptr;
    if (line.compare(0, 3, "if ") == 0) {
        // the conditions come first, all of them, in the caller's order
        return *faces_seen == 0 && *conditions_seen < conditions.size() &&
               line.compare(3, std::string::npos, conditions[(*conditions_seen)++]) == 0;
    }
    if (line.compare(0, 5, "face ") == 0) {
        int style, index, synthetic, used = 0;
        if (*conditions_seen != conditions.size() || *faces_seen >= 2 ||
            std::sscanf(line.c_str() + 5, "%d %d %d %n", &style, &index, &synthetic, &used) != 3 ||
            used == 0 || style != *faces_seen || index < 0 || (synthetic != 0 && synthetic != 1) ||
            !parse_stamp(line.c_str() + 5 + used, &stamp, &path))
            return false;
        RecordedFace &face = faces[(*faces_seen)++];
        face.file = path;
        face.index = index;
        face.synthetic_bold = synthetic == 1;
        face.fd = open_stamped(face.file, stamp);
        face.stamp = stamp_text(stamp);
        return face.fd >= 0;
    }
    if (line.compare(0, 6, "watch ") == 0)
        return *faces_seen == 2 && parse_stamp(line.c_str() + 6, &stamp, &path) &&
               stamp_of(path) == stamp;
    return false;
}

}  // namespace

bool write_face_record(const std::string &path, const FaceRecord &record, int64_t asked_at_ns)
{
    // fontconfig stamps its own caches the same way: a change it may not
    // have seen must leave no stamp that looks older than it
    const int64_t trusted_before = asked_at_ns - 1000000000;
    std::string text = std::string(first_line) + "\n";
    for (const std::string &condition : record.conditions) {
        if (!one_line(condition))
            return false;
        text += "if " + condition + "\n";
    }
    auto stamped = [&](const std::string &file, Stamp *s) {
        *s = stamp_of(file);
        return !file.empty() && one_line(file) && (s->kind == '-' || s->mtime_ns < trusted_before);
    };
    Stamp s;
    for (int style = 0; style < 2; ++style) {
        const RecordedFace &face = record.faces[style];
        if (!stamped(face.file, &s) || s.kind != 'f' || face.index < 0)
            return false;
        text += "face " + std::to_string(style) + " " + std::to_string(face.index) +
                (face.synthetic_bold ? " 1 " : " 0 ") + stamp_text(s) + " " + face.file + "\n";
    }
    for (const std::string &file : record.watched) {
        if (!stamped(file, &s))
            return false;
        text += "watch " + stamp_text(s) + " " + file + "\n";
    }
    return text.size() <= face_record_most && replace_cache_file(path, text);
}

bool read_face_record(const std::string &path, const std::vector<std::string> &conditions,
                      RecordedFace faces[2])
{
    close_faces(faces);
    std::string text;
    if (!read_cache_file(path, face_record_most, &text) || text.empty() || text.back() != '\n')
        return false;
    size_t at = text.find('\n');
    bool valid = text.compare(0, at, first_line) == 0;
    size_t conditions_seen = 0;
    int faces_seen = 0;
    while (valid && ++at < text.size()) {
        size_t end = text.find('\n', at);
        valid =
            check_line(text.substr(at, end - at), conditions, &conditions_seen, faces, &faces_seen);
        at = end;
    }
    if (valid && faces_seen == 2)
        return true;
    close_faces(faces);
    return false;
}

std::string file_stamp(const std::string &path)
{
    // opened, not stat'ed by name: /proc/self/exe under a tool like valgrind
    // names the tool, and opens the program
    int fd = open_regular_file(path.c_str(), O_RDONLY, 0);
    struct stat st;
    Stamp s = fd >= 0 && fstat(fd, &st) == 0 ? stamp_from(st) : Stamp{};
    if (fd >= 0)
        close(fd);
    return stamp_text(s);
}
