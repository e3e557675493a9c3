// A settings folder of the test's own, and a way to see it read-only.
#pragma once

#include "Persistence/SettingsFolder.h"
#include "Persistence/tests/ChildProcess.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <exception>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

// What writing an enumeration's value to a text stream gives.
template <typename Enum> std::string textOf(int value)
{
    std::ostringstream text;
    text << static_cast<Enum>(value);
    return text.str();
}

// Where files are flushed to disk at no cost: the shared memory file system
// when it can be written, else the system's temporary folder. For tests that
// save hundreds of times.
inline boost::filesystem::path folderInMemory()
{
    const char* const shared = "/dev/shm";
    return access(shared, W_OK | X_OK) == 0 ? boost::filesystem::path(shared)
                                             : boost::filesystem::temp_directory_path();
}

// Points the settings folder at a fresh temporary folder (below parent) for
// the test's lifetime; the files lie in its subfolder "Vantrel".
class SettingsFolderForTest
{
public:
    SettingsFolderForTest() { setSettingsFolder(base.getPath()); }
    explicit SettingsFolderForTest(const boost::filesystem::path& parent) : base(parent)
    {
        setSettingsFolder(base.getPath());
    }

    boost::filesystem::path file(const std::string& name) const { return gut::getSettingsFolder() / name; }
    void write(const std::string& name, const std::string& text) const
    {
        std::ofstream(file(name).string(), std::ios::binary) << text;
    }
    std::string read(const std::string& name) const { return readWholeFile(file(name)); }
    const TemporaryFolder& temporary() const { return base; }

private:
    TemporaryFolder base;
};

// Runs action in a child process that sees the settings folder as a read-only
// file system (which holds for root too) and returns the text of the error it
// threw, "no error" when it threw none, or nullopt when no such file system
// could be made (not root, or no mount namespace of its own).
inline std::optional<std::string> errorInReadOnlyFolder(const SettingsFolderForTest& settings,
                                                        const std::function<void()>& action)
{
    const boost::filesystem::path folder = gut::getSettingsFolder();
    const boost::filesystem::path report = settings.temporary() / "report.txt";
    const int result = runInChild(
        [&]
        {
            if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0 ||
                mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                return noFileSystemMounted;
            std::string error = "no error";
            try
            {
                action();
            }
            catch (const std::exception& caught)
            {
                error = caught.what();
            }
            std::ofstream(report.string()) << error;
            return 0;
        });
    if (result == noFileSystemMounted)
        return std::nullopt;
    return result == 0 ? readWholeFile(report) : "child ended with " + std::to_string(result);
}
