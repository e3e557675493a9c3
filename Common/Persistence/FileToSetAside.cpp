#include "FileToSetAside.h"

#include "SetAsideFile.h"

#include <boost/filesystem/path.hpp>
#include <string>

void FileToSetAside::setAsideNow(const boost::filesystem::path& file, const std::string& reason)
{
    pending = file;
    allowsSaving(file, reason);
}

void FileToSetAside::setAsideAtNextSave(const boost::filesystem::path& file)
{
    pending = file;
}

bool FileToSetAside::allowsSaving(const boost::filesystem::path& file, const std::string& reason)
{
    if (pending != file)
        return true;
    if (!setAsideBeforeSaving(file, reason))
        return false;
    pending.reset();
    return true;
}
