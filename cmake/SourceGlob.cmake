# vantrel_glob(<variable> <folder> <pattern>...)
# The files in <folder> that match the patterns (relative to the folder, as
# `*.cpp` or `tests/*.cpp`), found anew at every build (CONFIGURE_DEPENDS).
#
# file(GLOB) reads its whole expression as a pattern, the folder's path
# included: a checkout under a folder named `x [1]` would look for `x 1` and
# find no source at all. A relative expression does not help, as CMake puts
# the current source folder before it. So the folder's own [, ], * and ? are
# each made a class of that one character ([[], []], [*], [?]), which matches
# the character itself; the glob has no other escape (a backslash is taken
# as part of the name).
function(vantrel_glob VARIABLE FOLDER)
    string(REGEX REPLACE "([][*?])" "[\\1]" folder_pattern "${FOLDER}")
    list(TRANSFORM ARGN PREPEND "${folder_pattern}/" OUTPUT_VARIABLE patterns)
    file(GLOB found CONFIGURE_DEPENDS ${patterns})
    set(${VARIABLE} ${found} PARENT_SCOPE)
endfunction()
