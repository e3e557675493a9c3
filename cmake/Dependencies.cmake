# Third-party libraries, all from Debian packages (see tools/debian-packages.txt).

find_package(Boost 1.74 REQUIRED COMPONENTS filesystem program_options regex date_time)
find_package(glm REQUIRED)
find_package(SDL2 REQUIRED)
find_package(Threads REQUIRED)

if(VANTREL_TESTS)
    find_package(GTest REQUIRED)
endif()
if(VANTREL_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()
