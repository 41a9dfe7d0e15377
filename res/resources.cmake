# The built-in keypad pictures are compiled in: each res/keypad_*.bmp becomes a
# C++ array at build time, so a build needs neither the picture tool nor fonts.
if(TARGET calc_res)
    file(GLOB keypad_pictures CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/keypad_*.bmp)
    set(keypad_sources)
    foreach(picture ${keypad_pictures})
        get_filename_component(name ${picture} NAME_WE)
        set(out ${CMAKE_BINARY_DIR}/res_generated/${name}_dib.cpp)
        add_custom_command(
            OUTPUT ${out}
            COMMAND ${CMAKE_COMMAND} -DINPUT=${picture} -DOUTPUT=${out} -DNAME=${name}
                    -P ${CMAKE_SOURCE_DIR}/res/bmp_to_cpp.cmake
            DEPENDS ${picture} ${CMAKE_SOURCE_DIR}/res/bmp_to_cpp.cmake
            COMMENT "Compiling in res/${name}.bmp"
            VERBATIM)
        list(APPEND keypad_sources ${out})
    endforeach()
    target_sources(calc_res PRIVATE ${keypad_sources})
endif()

# The catalogues of po/ (one per language) are compiled in the same way:
# res_generated/catalogues.cpp, the resource table ahead of the dialogs.
if(TARGET calc_res)
    file(GLOB catalogues CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
    set(out ${CMAKE_BINARY_DIR}/res_generated/catalogues.cpp)
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DOUTPUT=${out} "-DINPUTS=${catalogues}"
                -P ${CMAKE_SOURCE_DIR}/res/po_to_cpp.cmake
        DEPENDS ${catalogues} ${CMAKE_SOURCE_DIR}/res/po_to_cpp.cmake
        COMMENT "Compiling in the catalogues of po/"
        VERBATIM)
    target_sources(calc_res PRIVATE ${out})
endif()
