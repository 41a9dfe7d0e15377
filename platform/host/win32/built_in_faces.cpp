// The bundled DejaVu faces inside the Windows programs, so that an .exe shows
// its text wherever it is copied. The assembler takes the files in as they are.
#include <cstdint>
#include <vector>

#define CALC_STR(x) #x
#define CALC_XSTR(x) CALC_STR(x)

__asm__(".section .rdata,\"dr\"\n"
        ".balign 16\n"
        "calc_face_regular:\n"
        ".incbin \"" CALC_XSTR(CALC_FACE_REGULAR) "\"\n"
        "calc_face_regular_end:\n"
        ".balign 16\n"
        "calc_face_bold:\n"
        ".incbin \"" CALC_XSTR(CALC_FACE_BOLD) "\"\n"
        "calc_face_bold_end:\n"
        ".text\n");

extern "C" const uint8_t calc_face_regular[], calc_face_regular_end[];
extern "C" const uint8_t calc_face_bold[], calc_face_bold_end[];

std::vector<uint8_t> built_in_face(bool bold)
{
    return bold ? std::vector<uint8_t>(calc_face_bold, calc_face_bold_end)
                : std::vector<uint8_t>(calc_face_regular, calc_face_regular_end);
}
