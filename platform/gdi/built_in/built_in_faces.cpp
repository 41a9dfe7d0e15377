// The DejaVu faces, regular and bold, inside the program: the Windows programs
// draw with them wherever the .exe is copied, and the desktop program when
// fontconfig finds no font. The assembler takes the files in as they are.
#include "platform/gdi/built_in/built_in_faces.h"

#define CALC_STR(x) #x
#define CALC_XSTR(x) CALC_STR(x)

#if defined(_WIN32)
#define CALC_FACES_SECTION ".section .rdata,\"dr\"\n"
#define CALC_FACES_END ".text\n"
#else
#define CALC_FACES_SECTION ".pushsection .rodata\n"
#define CALC_FACES_END ".popsection\n"
#endif

__asm__(CALC_FACES_SECTION
        ".balign 16\n"
        "calc_face_regular:\n"
        ".incbin \"" CALC_XSTR(CALC_FACE_REGULAR) "\"\n"
        "calc_face_regular_end:\n"
        ".balign 16\n"
        "calc_face_bold:\n"
        ".incbin \"" CALC_XSTR(CALC_FACE_BOLD) "\"\n"
        "calc_face_bold_end:\n" CALC_FACES_END);

extern "C" const uint8_t calc_face_regular[], calc_face_regular_end[];
extern "C" const uint8_t calc_face_bold[], calc_face_bold_end[];

const uint8_t *built_in_face_bytes(bool bold, size_t *size)
{
    *size = static_cast<size_t>(bold ? calc_face_bold_end - calc_face_bold
                                     : calc_face_regular_end - calc_face_regular);
    return bold ? calc_face_bold : calc_face_regular;
}
