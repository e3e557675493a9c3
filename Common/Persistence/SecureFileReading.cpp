// readFileSecurely of SecureFileAccess.h: the reading side of the crash-safe
// saves, which opens the file as CheckedInputFile does.

#include "CheckedInputFile.h"
#include "FileSecurer.h"
#include "SecureFileAccess.h"

void readFileSecurely(const boost::filesystem::path& path, std::uintmax_t maximumSize,
                      const std::function<void(CheckedInputFile&)>& readContent)
{
    FileSecurer::beginWrite(path, false);
    CheckedInputFile file(path, maximumSize);
    readContent(file);
}
