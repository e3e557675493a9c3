# Third-party libraries, all from Debian packages (see tools/debian-packages.txt).

find_package(Boost 1.74 REQUIRED COMPONENTS filesystem program_options regex date_time)
find_package(glm REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(Freetype REQUIRED)
find_package(OpenGL REQUIRED)
find_package(GLEW REQUIRED)
# Positional sound effects (OpenAL Soft).
find_package(OpenAL REQUIRED)
# libjpeg-turbo, for screenshots.
find_package(JPEG REQUIRED)
find_package(Threads REQUIRED)

# Lua 5.2 built as C++, so that a Lua error unwinds C++ frames with their
# destructors run.
find_package(PkgConfig REQUIRED)
pkg_check_modules(Lua REQUIRED IMPORTED_TARGET lua5.2-c++)
pkg_check_modules(SndFile REQUIRED IMPORTED_TARGET sndfile)

if(VANTREL_TESTS)
    find_package(GTest REQUIRED)
endif()
if(VANTREL_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()
