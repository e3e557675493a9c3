#include "FreeTypeFace.h"

#include "Persistence/CheckedFile.h"
#include "Utilities/ConsoleLog.h"

#include <ostream>

namespace ft
{

// FreeType reads the file itself: a FIFO would block it, a device never end.
Face::Face(FT_Library library, const std::string& path)
{
    const FileCheck check = checkDataFile(path, maximumFontFileSize);
    if (check != FileCheck::Readable)
    {
        if (check != FileCheck::Missing)
            consoleLog << "font '" << path
                       << "' refused: " << describeFileCheck(check, maximumFontFileSize, dataFolderName) << std::endl;
        return;
    }
    FT_Face opened = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &opened) == 0)
        handle = opened;
}

Face::~Face()
{
    if (handle != nullptr)
        FT_Done_Face(handle);
}

} // namespace ft
