# Copies each of FILES into the folder TO unless a file of that name is there:
# the one there may be a list the user edited, and the build never overwrites it.
#   cmake -DTO=FOLDER "-DFILES=a;b" -P copy_missing.cmake
foreach(file ${FILES})
    get_filename_component(name ${file} NAME)
    if(NOT EXISTS ${TO}/${name})
        file(COPY ${file} DESTINATION ${TO})
    endif()
endforeach()
