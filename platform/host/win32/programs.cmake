# The two Windows programs: the calculator's libraries, one build's variant
# files and the Win32 host, whose program_main.cpp holds main(). A GUI
# program (-mwindows): no console window opens beside it.
if(TARGET host_win32)
    foreach(program calculator calculator-sp2002)
        if(program STREQUAL "calculator")
            set(variant wm2003)
        else()
            set(variant sp2002)
        endif()
        add_executable(${program} ${CMAKE_SOURCE_DIR}/platform/host/win32/program_main.cpp)
        target_link_libraries(${program} PRIVATE host_win32 calc_variant_${variant} calc_app
                              win32_program)
        target_link_options(${program} PRIVATE -mwindows -s)  # a GUI program, no symbols shipped
    endforeach()
endif()
