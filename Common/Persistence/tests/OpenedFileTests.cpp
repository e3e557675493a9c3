#include "ChildProcess.h"
#include "Persistence/OpenedFile.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <boost/filesystem/operations.hpp>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace fs = boost::filesystem;

// Every kind of entry that can stand at a name, against each way of opening:
// side files never go through a link, the rewritten file does, and nothing
// waits for a FIFO or reads a device.
TEST(OpenedFile, OpensOnlyRegularFilesAndSideFilesNeverThroughALink)
{
    TemporaryFolder folder;
    const fs::path name = folder / "T.xml._st_";
    const fs::path outside = folder / "outside";
    struct Case
    {
        const char* entry;
        std::function<void()> place;
        std::string madeNew;     // makeNewSideFile's failure, "" when it made the file
        std::string sideFile;    // openSideFile's
        std::string regularFile; // openRegularFile's
    };
    const std::string noSuchFile = "No such file or directory";
    const Case cases[] = {
        {"nothing", [] {}, "", noSuchFile, noSuchFile},
        {"a regular file", [&] { std::ofstream(name.string()) << "bytes"; }, "a file stands at its name", "", ""},
        {"a link to a file in another folder", [&] { fs::create_symlink(outside / "victim", name); },
         "a symbolic link stands at its name", "a symbolic link stands at its name", ""},
        {"a link that leads nowhere", [&] { fs::create_symlink(outside / "missing", name); },
         "a symbolic link stands at its name", "a symbolic link stands at its name", noSuchFile},
        {"a FIFO", [&] { mkfifo(name.c_str(), 0600); }, "a FIFO stands at its name", "a FIFO stands at its name",
         "not a regular file"},
        {"a folder", [&] { fs::create_directory(name); }, "a folder stands at its name", "a folder stands at its name",
         "not a regular file"},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", name); }, "a symbolic link stands at its name",
         "a symbolic link stands at its name", "not a regular file"},
    };
    struct Opener
    {
        const char* name;
        std::function<OpenedFile()> open;
        std::string Case::*failure;
    };
    const Opener openers[] = {
        {"makeNewSideFile", [&] { return OpenedFile::makeNewSideFile(name, 0644); }, &Case::madeNew},
        {"openSideFile", [&] { return OpenedFile::openSideFile(name, O_RDONLY); }, &Case::sideFile},
        {"openRegularFile", [&] { return OpenedFile::openRegularFile(name, O_RDONLY); }, &Case::regularFile},
    };
    for (const Case& c : cases)
    {
        for (const Opener& opener : openers)
        {
            SCOPED_TRACE(std::string(c.entry) + ", " + opener.name);
            fs::remove_all(name);
            fs::remove_all(outside);
            fs::create_directory(outside);
            std::ofstream((outside / "victim").string()) << "victim";
            c.place();

            const std::string failure = textFromChild(10,
                                                      [&]
                                                      {
                                                          const OpenedFile file = opener.open();
                                                          return file.isOpen() ? std::string() : file.failure();
                                                      });

            EXPECT_EQ(failure, c.*opener.failure);
            EXPECT_EQ(readWholeFile(outside / "victim"), "victim");
            EXPECT_FALSE(fs::exists(outside / "missing"));
        }
    }
}
