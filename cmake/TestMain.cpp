// The entry point of every test program.
//
// Test units name files relative to the source root (VANTREL_SOURCE_DIR,
// VANTREL_TESTDATA_DIR), so that their compile commands are the same in every
// checkout and ccache can share their objects. The program runs from the
// source root wherever it is started, as CTest starts it anyway.
#include <filesystem>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    std::filesystem::current_path(VANTREL_SOURCE_ROOT);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
