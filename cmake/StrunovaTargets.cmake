# Include paths follow the link graph: a library publishes only its own
# folder, so a file can include "chords/lookup.h" only when its target links
# strunova_chords. Every folder gets an include root of its own in the build
# tree holding one link to the folder's sources.

# strunova_publish_folder(TARGET [PUBLIC|PRIVATE]) publishes the current
# source folder, under its path from the source root ("chords",
# "tools/resgen"), to TARGET and, with PUBLIC, to whatever links it.
function(strunova_publish_folder target scope)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" rootName ${folder})
    set(root ${CMAKE_BINARY_DIR}/include/${rootName})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${root}/${folder})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    endif()
    target_include_directories(${target} ${scope} ${root})
endfunction()

# strunova_library(NAME SOURCES...): a static library of the current folder.
function(strunova_library name)
    add_library(${name} STATIC ${ARGN})
    strunova_publish_folder(${name} PUBLIC)
endfunction()
