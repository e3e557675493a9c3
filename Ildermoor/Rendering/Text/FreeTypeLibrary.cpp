#include "FreeTypeLibrary.h"

namespace ft
{

Library& Library::instance()
{
    static Library library;
    return library;
}

Library::~Library()
{
    // FT_Done_FreeType would close the faces itself; closing them again
    // through their owners afterwards would free them twice.
    faces.clear();
    if (created)
        FT_Done_FreeType(library);
}

FT_Library Library::getHandle()
{
    if (!created)
        created = FT_Init_FreeType(&library) == 0;
    return library;
}

std::shared_ptr<Face> Library::getFace(const std::string& path)
{
    std::shared_ptr<Face>& face = faces[path];
    if (face == nullptr)
        face = std::make_shared<Face>(getHandle(), path);
    return face;
}

} // namespace ft
