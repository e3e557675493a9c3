// A fresh folder under the system's temporary folder (or the given one),
// removed with its contents when the test ends.
#pragma once

#include <boost/filesystem.hpp>
#include <fstream>
#include <iterator>
#include <string>

class TemporaryFolder
{
public:
    TemporaryFolder() : TemporaryFolder(boost::filesystem::temp_directory_path()) {}
    // Each % becomes a random hexadecimal digit, which keeps folders of parallel runs apart. A
    // parent that does not exist yet is created too.
    explicit TemporaryFolder(const boost::filesystem::path& parent)
        : path(parent / boost::filesystem::unique_path("vantrel-test-%%%%-%%%%-%%%%"))
    {
        boost::filesystem::create_directories(path);
    }

    ~TemporaryFolder()
    {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor, which would end the program.
        boost::system::error_code ignored;
        boost::filesystem::remove_all(path, ignored);
    }

    // A copy would remove the same folder a second time, and the first to go would take it from
    // the other.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Only forms the path; nothing is created on disk.
    boost::filesystem::path operator/(const std::string& name) const { return path / name; }
    const boost::filesystem::path& getPath() const { return path; }

private:
    boost::filesystem::path path;
};

// A file that cannot be opened gives empty text, just like an empty file.
inline std::string readWholeFile(const boost::filesystem::path& path)
{
    std::ifstream file(path.string(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
