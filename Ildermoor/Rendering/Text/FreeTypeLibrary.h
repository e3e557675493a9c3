// The process-wide FreeType library and the faces it opened, one per font
// file path.
//
// The library is made on the first request for a face or for the handle; a
// face is opened on the first request for its path and kept for the whole
// process, also when opening failed (its handle is then null and every later
// request gets the same failed face without trying again). At process exit
// the faces are closed first, then the library, if it was made.
//
// Threads: the main thread only; not locked.
#pragma once

#include "FreeTypeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <string>

namespace ft
{

class Library
{
public:
    static Library& instance();

    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Makes the library on first use.
    FT_Library getHandle();
    // The face of the file at the path (as narrow text), opened on first use.
    std::shared_ptr<Face> getFace(const std::string& path);

private:
    Library() = default;

    bool created = false;
    FT_Library library = nullptr;
    std::map<std::string, std::shared_ptr<Face>> faces;
};

} // namespace ft
