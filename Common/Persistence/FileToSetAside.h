// A player's file that could not be read, and which no save may write over:
// it is set aside (SetAsideFile.h) before a save replaces it. While it cannot
// be (the file is a mount point, every free name is taken) and the file
// stands, each save of it is refused with one log line, the set-aside's; each
// save tries again, so a save goes on once the hindrance is gone.
//
// Threads: the owner's; no lock.
#pragma once

#include <boost/filesystem/path.hpp>
#include <optional>
#include <string>

class FileToSetAside
{
public:
    // After a read of the file failed: sets it aside now, with one log line,
    // the reason and where the file is kept or why it could not be set aside.
    void setAsideNow(const boost::filesystem::path& file, const std::string& reason);
    // For a file read but not whole, which stays until the next save.
    void setAsideAtNextSave(const boost::filesystem::path& file);
    // Before a save of the file: whether the save may write it. True when it
    // need not be set aside, is set aside now (with the reason, as above), or
    // nothing stands at the path any more; while a FIFO, a device or a folder
    // stands there, the save is refused (setAsideBeforeSaving).
    bool allowsSaving(const boost::filesystem::path& file, const std::string& reason);

private:
    std::optional<boost::filesystem::path> pending;
};
