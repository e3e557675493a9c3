/*
 * Ties a uniquely named temporary folder to the object's lifetime.
 */
#include "ScratchFolder.h"

#include <stdexcept>
#include <string>
#include <unistd.h>

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-assets-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("Cannot make a scratch folder in " + std::filesystem::temp_directory_path().string());
    folder = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
