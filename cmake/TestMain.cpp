// The entry point of every test program.
//
// Test units name files relative to the source root (VANTREL_SOURCE_DIR), so
// that their compile commands are the same in every checkout and ccache can
// share their objects. The program runs from the
// source root wherever it is started, as CTest starts it anyway.
#include "cmake/LeakCheckHooks.h"

#include <filesystem>

#include <gmock/gmock.h>

// The standard library fills its table of narrowed characters lazily, and two
// threads may write the same entry with the same value; harmless, but
// ThreadSanitizer reports it whenever two threads format text at once. GCC's
// reports name the function; clang's inline it and name only its header.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:std::ctype<char>::narrow\n"
           "race:bits/locale_facets.h\n";
}

int main(int argc, char** argv)
{
    std::filesystem::current_path(VANTREL_SOURCE_ROOT);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
