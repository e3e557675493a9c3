# Compiler settings shared by every target.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    # The sloppiness lets ccache reuse objects built with precompiled headers.
    # Paths below the source root are hashed relative to it and the build
    # folder not at all, so a fresh clone elsewhere reuses the objects of the
    # working copy (its debug information then names the other folder).
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env
        "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
        "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_NOHASHDIR=true
        ${CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

add_compile_options(-Wall -Wextra)
if(VANTREL_TESTS)
    add_compile_options(-Werror)
endif()
# GCC 12 reports false array-bounds, string overflow and overread and
# maybe-uninitialized warnings inside the standard library wherever it inlines
# it: in an optimised build (a std::string joined from __FILE__ and a number,
# or moved into a vector), and when the sanitizers instrument it. They would
# fail every build whose warnings are errors.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds> $<$<CXX_COMPILER_ID:GNU>:-Wno-stringop-overflow>
    $<$<CXX_COMPILER_ID:GNU>:-Wno-stringop-overread> $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)

# ON is the older spelling of address.
string(TOLOWER "${VANTREL_SANITIZE}" sanitize)
# GCC's undefined group leaves out float-cast-overflow (a float converted to an
# integer type that cannot hold it), so it is named on its own.
set(vantrel_undefined_checks undefined,float-cast-overflow)
if(sanitize STREQUAL "address" OR sanitize STREQUAL "on")
    add_compile_options(-fsanitize=address,${vantrel_undefined_checks} -fno-omit-frame-pointer
        -fno-sanitize-recover=${vantrel_undefined_checks})
    add_link_options(-fsanitize=address,${vantrel_undefined_checks})
    # CTest starts a test program once per test. Linked position dependent,
    # the loader has no relocations of the sanitizers' data to apply first:
    # each start costs less CPU and the program is over a quarter smaller.
    set(VANTREL_TEST_LINK_OPTIONS -no-pie)
elseif(sanitize STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
    # Warnings are checked by the other builds; here they stay warnings.
    add_compile_options(-Wno-error)
elseif(NOT sanitize STREQUAL "off" AND NOT sanitize STREQUAL "")
    message(FATAL_ERROR "VANTREL_SANITIZE must be address, thread or OFF, not ${VANTREL_SANITIZE}")
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # typeid(*pointer) of a smart pointer calls its operator*, which clang
    # reports as a side effect; the tests compare dynamic types that way.
    add_compile_options(-Wno-potentially-evaluated-expression)
    # The sanitized test programs are large; lld links them in a fraction of
    # the default linker's time.
    find_program(VANTREL_LLD ld.lld)
    if(VANTREL_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

if(VANTREL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "The fuzz targets need clang: -DCMAKE_CXX_COMPILER=clang++")
    endif()
    # The fuzz targets run under the sanitizers; the test build has them
    # already. The fuzzer's coverage feedback goes only into the subsystems
    # the fuzz targets reach (vantrel_subsystem in cmake/Subsystems.cmake),
    # and only the fuzz targets link the fuzzer's own main (fuzz/CMakeLists.txt).
    if(NOT sanitize STREQUAL "address" AND NOT sanitize STREQUAL "on")
        add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
        add_link_options(-fsanitize=address,undefined)
    endif()
    set(VANTREL_FUZZ_COVERAGE -fsanitize=fuzzer-no-link)
endif()
