# One OBJECT library per subsystem folder.
#
# Object libraries keep every translation unit in the final link, so static
# registrars (block types, script types, sound groups ...) are never dropped.
# Sources are picked up from the folder itself; tests live in its tests/
# subfolder and become one GoogleTest executable per subsystem.

# Precompiled headers are named as the units' own includes are, relative to
# the source root on the include path: an absolute path in the generated
# header would keep ccache from sharing objects between checkouts.
set(VANTREL_PCH [["cmake/Precompiled.h"]])
set(VANTREL_TEST_PCH [["cmake/TestPrecompiled.h"]])

include(${CMAKE_CURRENT_LIST_DIR}/SourceGlob.cmake)

set_property(GLOBAL PROPERTY VANTREL_SUBSYSTEMS "")

# vantrel_subsystem(<name> <folder> [usage requirements...])
function(vantrel_subsystem NAME FOLDER)
    vantrel_glob(sources ${CMAKE_SOURCE_DIR}/${FOLDER} *.cpp *.h)
    # A folder's main.cpp is a program's entry, which the folder's own
    # CMakeLists.txt builds; the library holds the rest, for its tests too.
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${FOLDER})
        return() # the subsystem has not landed yet
    endif()
    # A folder may keep all its code in topic subfolders, which
    # vantrel_subsystem_folder adds afterwards: the library starts empty then.
    get_property(lower GLOBAL PROPERTY VANTREL_SUBSYSTEMS)

    if(VANTREL_UNITY_BUILD)
        vantrel_unity_batches(${NAME} sources ${VANTREL_UNITY_BATCH_SIZE})
    endif()
    add_library(${NAME} OBJECT ${sources})
    target_include_directories(${NAME} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/Common)
    target_link_libraries(${NAME} PUBLIC ${lower} ${ARGN} Threads::Threads)
    target_precompile_headers(${NAME} PRIVATE ${VANTREL_PCH})
    # The fuzz targets reach the game's logic and the reading of the settings
    # files: those subsystems carry the fuzzer's coverage feedback
    # (cmake/Compiler.cmake), the rest of the client does not.
    if(FOLDER MATCHES "^Common/" OR FOLDER STREQUAL "Ildermoor/Settings")
        target_compile_options(${NAME} PRIVATE ${VANTREL_FUZZ_COVERAGE})
    endif()

    set_property(GLOBAL APPEND PROPERTY VANTREL_SUBSYSTEMS ${NAME})

    if(VANTREL_TESTS AND EXISTS ${CMAKE_SOURCE_DIR}/${FOLDER}/tests)
        vantrel_subsystem_tests(${NAME} ${FOLDER})
    endif()
endfunction()

# vantrel_subsystem_folder(<name> <folder>)
# A subfolder that belongs to an existing subsystem: its units join the
# subsystem's library and its tests/ join the subsystem's test program.
function(vantrel_subsystem_folder NAME FOLDER)
    if(NOT TARGET ${NAME})
        return() # the subsystem has not landed yet
    endif()
    vantrel_glob(sources ${CMAKE_SOURCE_DIR}/${FOLDER} *.cpp *.h)
    if(NOT sources)
        return()
    endif()
    if(VANTREL_UNITY_BUILD)
        string(REPLACE "/" "_" batchName ${FOLDER})
        vantrel_unity_batches(${batchName} sources ${VANTREL_UNITY_BATCH_SIZE})
    endif()
    target_sources(${NAME} PRIVATE ${sources})

    vantrel_glob(tests ${CMAKE_SOURCE_DIR}/${FOLDER} tests/*.cpp)
    if(VANTREL_TESTS AND tests AND TARGET ${NAME}Tests)
        if(VANTREL_UNITY_BUILD)
            vantrel_unity_batches(${batchName}_tests tests)
        endif()
        target_sources(${NAME}Tests PRIVATE ${tests})
    endif()
endfunction()

# vantrel_unity_batches(<name> <sources variable> [<units per batch>])
# Replaces the units in the list by batches of eight (or the given number; 0:
# all in one batch), each compiled as one unit (VANTREL_UNITY_BUILD, which
# test.sh and run.sh set for all their builds): a batch parses the common
# headers and instantiates and compiles the common templates once. Both a
# folder's units and its tests/ units are batched, in the order of their file
# names, so a new file moves the others between batches. A folder's own units
# come in batches of VANTREL_UNITY_BATCH_SIZE: run.sh's and test.sh's builds
# compile each folder as one batch, in about a third less CPU time than
# batches of eight (each batch compiled the same inline functions and
# templates again); a test build by hand keeps eight unless told otherwise,
# whose batches many cores share out.
#
# The rule this sets for every .cpp, sources and tests alike: nothing at file
# scope may clash with another unit of the same folder (batches of eight miss
# a clash between two of them; one batch per folder meets every clash). File-local helpers,
# constants, fixtures and types (in an anonymous namespace or static) get a
# name of their own file (`turretGeneratorSeed`, `BspTreeFixture`, not
# `makePlan`, `kEpsilon`, `Fixture`) or become private static members; no
# `using namespace` at file scope outside the file's own namespace; no macro
# stays defined at the end of a file. A clash is fixed by renaming, not by
# taking the file out of its batch.
#
# A batch names its units relative to the source root, which is on the include
# path, so that its text and the __FILE__ of its units are the same in every
# checkout and ccache shares its object between them.
function(vantrel_unity_batches NAME SOURCES_VARIABLE)
    set(size 8)
    if(ARGC GREATER 2)
        set(size ${ARGV2})
    endif()
    set(units ${${SOURCES_VARIABLE}})
    list(FILTER units INCLUDE REGEX "\\.cpp$")
    set(others ${${SOURCES_VARIABLE}})
    list(FILTER others EXCLUDE REGEX "\\.cpp$")
    set(batches "")
    set(text "")
    set(count 0)
    list(LENGTH units remaining)
    foreach(unit IN LISTS units)
        file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${unit})
        string(APPEND text "#include \"${relative}\"\n")
        math(EXPR count "${count} + 1")
        math(EXPR remaining "${remaining} - 1")
        if(count EQUAL size OR remaining EQUAL 0)
            list(LENGTH batches index)
            set(batch ${CMAKE_CURRENT_BINARY_DIR}/Unity/${NAME}/batch${index}.cpp)
            # Written only when its text changes, so that a new configure
            # rebuilds nothing that did not change.
            file(CONFIGURE OUTPUT ${batch} CONTENT "${text}" @ONLY)
            list(APPEND batches ${batch})
            set(text "")
            set(count 0)
        endif()
    endforeach()
    # GCC reports a class whose base or member lies in an anonymous namespace
    # (subobject linkage) only outside the main file, where a header's class
    # would be seen by other units. A batch makes each of its units an
    # included file, so every test fixture in an anonymous namespace would be
    # reported although no other unit sees it. Clang has no such warning.
    set_source_files_properties(${batches} PROPERTIES
        COMPILE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    set(${SOURCES_VARIABLE} ${batches} ${others} PARENT_SCOPE)
endfunction()

# vantrel_subsystem_partner(<lower> <higher>)
# For two subsystems that call each other: a program that links the chain
# through the lower one links it up to the higher one. The partner property
# holds one name, so a lower subsystem with several partners is declared with
# each in turn and keeps the highest. Test programs made before the pair was
# declared get the rest of their chain here.
function(vantrel_subsystem_partner LOWER HIGHER)
    if(NOT TARGET ${HIGHER})
        return() # the higher folder has not landed yet
    endif()
    set_property(GLOBAL PROPERTY VANTREL_PARTNER_${LOWER} ${HIGHER})
    get_property(all GLOBAL PROPERTY VANTREL_SUBSYSTEMS)
    foreach(subsystem IN LISTS all)
        if(TARGET ${subsystem}Tests)
            vantrel_link_subsystems(${subsystem}Tests ${subsystem})
        endif()
    endforeach()
endfunction()

# vantrel_chain_end(<upto> <result variable>)
# The last subsystem of the chain up to UPTO: UPTO itself, or the partner of
# a subsystem on the way when that partner lies higher.
function(vantrel_chain_end UPTO RESULT)
    get_property(all GLOBAL PROPERTY VANTREL_SUBSYSTEMS)
    set(last ${UPTO})
    foreach(subsystem IN LISTS all)
        get_property(partner GLOBAL PROPERTY VANTREL_PARTNER_${subsystem})
        if(partner)
            list(FIND all ${partner} partnerAt)
            list(FIND all ${last} lastAt)
            if(partnerAt GREATER lastAt)
                set(last ${partner})
            endif()
        endif()
        if(subsystem STREQUAL last)
            break()
        endif()
    endforeach()
    set(${RESULT} ${last} PARENT_SCOPE)
endfunction()

# Every object library reaches a program only through a direct link, so a
# program links the whole chain of subsystems up to the one it needs (and up
# to the partners on the way). A subsystem the program links already is not
# linked again, which would add its objects twice.
function(vantrel_link_subsystems TARGET UPTO)
    vantrel_chain_end(${UPTO} last)
    get_target_property(linked ${TARGET} LINK_LIBRARIES)
    get_property(all GLOBAL PROPERTY VANTREL_SUBSYSTEMS)
    foreach(subsystem IN LISTS all)
        if(NOT subsystem IN_LIST linked)
            target_link_libraries(${TARGET} PRIVATE ${subsystem})
        endif()
        if(subsystem STREQUAL last)
            break()
        endif()
    endforeach()
endfunction()

function(vantrel_subsystem_tests NAME FOLDER)
    vantrel_glob(tests ${CMAKE_SOURCE_DIR}/${FOLDER} tests/*.cpp)
    set(target ${NAME}Tests)
    if(VANTREL_UNITY_BUILD)
        vantrel_unity_batches(${target} tests)
    endif()
    add_executable(${target} ${tests})
    vantrel_test_program(${target} ${NAME})
    get_property(default_launcher GLOBAL PROPERTY VANTREL_TEST_LAUNCHER_${NAME})
    get_property(parts GLOBAL PROPERTY VANTREL_TEST_SPLITS_${NAME})
    if(parts)
        set(filters "")
        foreach(part IN LISTS parts)
            get_property(filter GLOBAL PROPERTY VANTREL_TEST_SPLIT_FILTER_${part})
            get_property(launcher GLOBAL PROPERTY VANTREL_TEST_SPLIT_LAUNCHER_${part})
            if(NOT launcher)
                set(launcher ${default_launcher})
            endif()
            vantrel_add_test_program(${target} NAME ${part} FILTER ${filter} LABELS ${NAME} LAUNCHER ${launcher})
            list(APPEND filters ${filter})
        endforeach()
        list(JOIN filters ":" filters)
        vantrel_add_test_program(${target} FILTER -${filters} LABELS ${NAME} LAUNCHER ${default_launcher})
    else()
        vantrel_add_test_program(${target} LABELS ${NAME} LAUNCHER ${default_launcher})
    endif()
endfunction()

# vantrel_tests_launcher(<subsystem> <command...>)
# Declared before the subsystem: its test program, and each of its parts
# without a LAUNCHER of its own, runs under the command.
function(vantrel_tests_launcher NAME)
    set_property(GLOBAL PROPERTY VANTREL_TEST_LAUNCHER_${NAME} ${ARGN})
endfunction()

# vantrel_split_tests(<subsystem> <test name> <GoogleTest filter> [LAUNCHER <command...>])
# Declared before the subsystem: the tests its program's filter names run as
# a CTest test of their own, the rest under the program's name. A program
# whose tests take minutes then runs in parts, none near the time limit on a
# loaded machine. Called again for the same subsystem, it adds another part;
# the program's own test leaves out what every part runs. LAUNCHER runs the
# part's program under that command (a virtual display of its own, say).
function(vantrel_split_tests NAME PART FILTER)
    cmake_parse_arguments(PARSE_ARGV 3 split "" "" "LAUNCHER")
    set_property(GLOBAL APPEND PROPERTY VANTREL_TEST_SPLITS_${NAME} ${PART})
    set_property(GLOBAL PROPERTY VANTREL_TEST_SPLIT_FILTER_${PART} ${FILTER})
    set_property(GLOBAL PROPERTY VANTREL_TEST_SPLIT_LAUNCHER_${PART} ${split_LAUNCHER})
endfunction()

# vantrel_add_test_program(<target> [NAME <test>] [FILTER <filter>] [test properties...]
#                          [LAUNCHER <command...>])
# One CTest test per GoogleTest program, running all its tests in one
# process. Starting a sanitized program (and, for the GL tests, a window)
# costs about a second, far more than most tests; one process per test made
# the test run dozens of times longer. Run a single test with
# `<Subsystem>Tests --gtest_filter=Suite.Name`. NAME and FILTER make a test of
# part of the program's tests (vantrel_split_tests); LAUNCHER is a command the
# program runs under (last, as it takes every argument after it).
function(vantrel_add_test_program TARGET)
    cmake_parse_arguments(PARSE_ARGV 1 test "" "NAME;FILTER" "LAUNCHER")
    if(NOT test_NAME)
        set(test_NAME ${TARGET})
    endif()
    set(command ${test_LAUNCHER} $<TARGET_FILE:${TARGET}> --gtest_brief=1)
    if(test_FILTER)
        list(APPEND command --gtest_filter=${test_FILTER})
    endif()
    add_test(NAME ${test_NAME} COMMAND ${command} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(${test_NAME} PROPERTIES ${test_UNPARSED_ARGUMENTS})
endfunction()

# vantrel_threaded_tests(<topmost subsystem> <test sources...>)
# The program ThreadedTests of the given test files only, outside the default
# build: test.sh builds and runs it under ThreadSanitizer, where compiling
# every test program would cost far more than the threaded tests need.
function(vantrel_threaded_tests UPTO)
    list(TRANSFORM ARGN PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE tests)
    add_executable(ThreadedTests EXCLUDE_FROM_ALL ${tests})
    vantrel_test_program(ThreadedTests ${UPTO})
endfunction()

# What every test program gets: its subsystems, GoogleTest, the folder paths,
# a data folder of its own (cmake/OwnDataFolder.cpp).
# Test units name the source root, and the files their tests read below it,
# relative to the source root, which the test main makes the working folder:
# no unit but the main names this checkout, so ccache shares the test objects
# between checkouts.
function(vantrel_test_program TARGET UPTO)
    vantrel_link_subsystems(${TARGET} ${UPTO})
    target_link_libraries(${TARGET} PRIVATE VantrelTestMain VantrelOwnDataFolder GTest::gtest GTest::gmock)
    target_link_options(${TARGET} PRIVATE ${VANTREL_TEST_LINK_OPTIONS})
    target_compile_definitions(${TARGET} PRIVATE
        VANTREL_SOURCE_DIR=".")
    vantrel_shared_test_pch(${TARGET} ${UPTO})
    vantrel_unoptimised_in_debug(${TARGET})
endfunction()

# Every test program uses one precompiled header, compiled once by the target
# VantrelTestPch with the test programs' own flags and definitions: its
# headers (the standard library, Boost paths, glm, GoogleTest) are the same
# for all of them, and compiling it per program cost more than a large test
# unit each time.
function(vantrel_shared_test_pch TARGET UPTO)
    if(NOT TARGET VantrelTestPch)
        add_library(VantrelTestPch OBJECT ${CMAKE_SOURCE_DIR}/cmake/TestPrecompiled.cpp)
        target_link_libraries(VantrelTestPch PRIVATE ${UPTO} GTest::gtest GTest::gmock)
        target_compile_definitions(VantrelTestPch PRIVATE
            VANTREL_SOURCE_DIR=".")
        target_precompile_headers(VantrelTestPch PRIVATE ${VANTREL_TEST_PCH})
        vantrel_unoptimised_in_debug(VantrelTestPch)
    endif()
    target_precompile_headers(${TARGET} REUSE_FROM VantrelTestPch)
endfunction()

# Test units and benchmarks are compiled without optimisation in the debug
# builds: under the sanitizers, optimising GoogleTest's expanded macros takes
# about three times the compile time of the unit, optimising a benchmark about
# one and a half times, and neither the tests nor the benchmarks' smoke runs
# run noticeably slower for it. The code under test keeps the build's own
# level.
function(vantrel_unoptimised_in_debug TARGET)
    target_compile_options(${TARGET} PRIVATE $<$<CONFIG:Debug>:-O0>)
endfunction()

# Linked into every test, benchmark and fuzz program: a data folder of the
# process's own, set before anything reads the settings folder, so that no
# test, benchmark or fuzz run works in the player's (cmake/OwnDataFolder.cpp).
if(VANTREL_TESTS OR VANTREL_BENCHMARKS OR VANTREL_FUZZ)
    add_library(VantrelOwnDataFolder OBJECT ${CMAKE_SOURCE_DIR}/cmake/OwnDataFolder.cpp)
    vantrel_unoptimised_in_debug(VantrelOwnDataFolder)
endif()

if(VANTREL_TESTS)
    add_library(VantrelTestMain OBJECT ${CMAKE_SOURCE_DIR}/cmake/TestMain.cpp)
    target_link_libraries(VantrelTestMain PRIVATE GTest::gtest GTest::gmock)
    target_include_directories(VantrelTestMain PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_definitions(VantrelTestMain PRIVATE VANTREL_SOURCE_ROOT="${CMAKE_SOURCE_DIR}")
    vantrel_unoptimised_in_debug(VantrelTestMain)
endif()
