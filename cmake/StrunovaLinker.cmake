# The edit–build loop is mostly linking: every program and test links the
# internal static libraries again after a change. mold links them several
# times faster than GNU ld, lld nearly as fast; the first of the two the
# compiler can use is taken, and a bare machine keeps its default linker.
# STRUNOVA_LINKER names one (mold, lld, bfd, gold) or "default" to keep
# the compiler's own.
set(STRUNOVA_LINKER "" CACHE STRING "Linker to use: mold, lld, another the compiler knows, or default (empty: mold, else lld)")

function(strunova_linker_works linker result)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -fuse-ld=${linker} -Wl,--version
        RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(status EQUAL 0)
        set(${result} TRUE PARENT_SCOPE)
    else()
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()

if(STRUNOVA_LINKER STREQUAL "")
    set(candidates mold lld)
elseif(STRUNOVA_LINKER STREQUAL "default")
    set(candidates "")
else()
    set(candidates ${STRUNOVA_LINKER})
endif()
set(STRUNOVA_LINKER_USED "")
foreach(linker IN LISTS candidates)
    strunova_linker_works(${linker} works)
    if(works)
        set(STRUNOVA_LINKER_USED ${linker})
        break()
    endif()
endforeach()
if(STRUNOVA_LINKER_USED)
    add_link_options(-fuse-ld=${STRUNOVA_LINKER_USED})
    message(STATUS "Linking with ${STRUNOVA_LINKER_USED}")
else()
    message(STATUS "Linking with the compiler's default linker")
endif()

# Debug information goes into a .dwo file beside each object: the linker
# copies none of it into the programs, so every link reads and writes a
# fraction of the bytes. gdb finds the .dwo files in the build tree; the
# Debian package strips its programs either way.
option(STRUNOVA_SPLIT_DEBUG "Keep debug information out of the links (-gsplit-dwarf)" ON)
if(STRUNOVA_SPLIT_DEBUG)
    add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gsplit-dwarf>)
endif()
