#include "FreeTypeFace.h"

namespace ft
{

Face::Face(FT_Library library, const std::string& path)
{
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
