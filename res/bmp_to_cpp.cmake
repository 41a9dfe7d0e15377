# Writes one BMP file as a C++ array of its bytes after the 14-byte file header
# (the packed DIB that a bitmap resource holds).
#   cmake -DINPUT=x.bmp -DOUTPUT=x.cpp -DNAME=x -P bmp_to_cpp.cmake
file(READ ${INPUT} hex OFFSET 14 HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
    message(FATAL_ERROR "${INPUT}: no picture after the file header")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# 16 bytes a line (CMake's expressions have no {n} repeat)
string(REPEAT "0x..," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
get_filename_component(source ${INPUT} NAME)
file(WRITE ${OUTPUT}
"// Made at build time from res/${source}; change the picture, not this file.
#include \"res/builtin_bitmaps.h\"

extern const unsigned char ${NAME}_dib[] = {
    ${bytes}
};
extern const DWORD ${NAME}_dib_size = sizeof ${NAME}_dib;
")
