// What fontconfig answered for the two faces, kept in a small file of the
// cache folder so that a later start can load the faces without starting
// fontconfig at all (font_freetype.cpp). Beside the faces the record keeps
// what the answer depends on: conditions (the environment's variables that
// steer fontconfig, its version, the family asked for), compared as text, and
// the files and folders fontconfig read, each with its stamp (what it is, its
// size, its inode and its modification time to the nanosecond), compared with
// stat. Any difference, anywhere, and the record is not used.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RecordedFace {
    std::string file;
    int index = 0;
    bool synthetic_bold = false;  // the regular outlines emboldened
    // read_face_record: the file, opened and found as it was, and its stamp
    int fd = -1;
    std::string stamp;
};

struct FaceRecord {
    std::vector<std::string> conditions;  // each one line of text
    RecordedFace faces[2];                // regular, bold
    std::vector<std::string> watched;     // files and folders, present or not
};

// At most this many bytes are read: a desktop with every font package has a
// few hundred font folders, a line each.
const size_t face_record_most = 1 << 20;

// Writes the record with the stamps its files have now (the faces' files are
// stamped too). Nothing is written, and false returned, when a stamp shows a
// change at or after asked_at_ns, less a second for the file systems' coarse
// clocks (fontconfig may have read the file before that change), or when a
// text holds a line break.
bool write_face_record(const std::string &path, const FaceRecord &record, int64_t asked_at_ns);
// The faces of the record at path, each face's file opened (the caller closes
// faces[i].fd), when the file is a regular file of at most face_record_most
// bytes, its conditions are these, in this order, and every stamp it keeps is
// today's; false otherwise, with nothing left open.
bool read_face_record(const std::string &path, const std::vector<std::string> &conditions,
                      RecordedFace faces[2]);
// The stamp of the regular file at path now, as the record keeps it (one
// line; that of an absent file for anything else).
std::string file_stamp(const std::string &path);
