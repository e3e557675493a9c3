#include "SecureFileAccess.h"

#include "FileSecurer.h"
#include "Utilities/Logger.h"

#include <fstream>
#include <stdexcept>

void writeFileSecurely(const boost::filesystem::path& path, std::ios::openmode mode,
                       const std::function<void(std::ostream&)>& writeContent)
{
    FileSecurer::beginWrite(path, true);
    try
    {
        std::ofstream file(path.string(), mode | std::ios::out | std::ios::trunc);
        writeContent(file);
        // Closing flushes the last bytes, so only its result tells that all arrived.
        file.close();
        if (file.fail())
            throw std::runtime_error("Could not write file: " + quotedPath(path));
        FileSecurer::endWrite(path, true);
    }
    catch (...)
    {
        FileSecurer::abortWrite(path);
        throw;
    }
}

void readFileSecurely(const boost::filesystem::path& path, std::ios::openmode mode,
                      const std::function<void(std::istream&)>& readContent)
{
    FileSecurer::beginWrite(path, false);
    std::ifstream file(path.string(), mode | std::ios::in);
    readContent(file);
    file.close();
    FileSecurer::endWrite(path, false);
}
