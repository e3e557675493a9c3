#include "ChildProcess.h"
#include "Persistence/OpenedFile.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <boost/filesystem/operations.hpp>
#include <cerrno>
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

            const std::string failure = textFromChild(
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

// Opening a FIFO without a reader or a folder for writing fails with the
// system's cause; what is refused for not being a regular file carries none,
// whichever compiler built the call.
TEST(OpenedFile, ARefusalForNotBeingARegularFileCarriesNoSystemCause)
{
    TemporaryFolder folder;
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& entry : {fifo, folder.getPath()})
    {
        SCOPED_TRACE(entry.string());
        const OpenedFile file = OpenedFile::openRegularFile(entry, O_WRONLY);
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(file.failure(), "not a regular file");
        EXPECT_EQ(file.openingCause(), 0);
    }
    const OpenedFile missing = OpenedFile::openRegularFile(folder / "missing" / "file", O_WRONLY);
    EXPECT_EQ(missing.openingCause(), ENOENT);
}
