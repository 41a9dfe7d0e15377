// The DejaVu faces compiled into the program (built_in_faces.cpp): the bytes
// of the font files, regular or bold, as the build machine had them.
#pragma once

#include <cstddef>
#include <cstdint>

// The face's bytes, there for the life of the program; their count in *size.
const uint8_t *built_in_face_bytes(bool bold, size_t *size);
