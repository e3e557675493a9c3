/*
 * Exercises the making of a file under a name that must still be free, using real files on disk.
 * Each test calls NewFile::make and reads the outcome from the returned object: on success it
 * holds an open descriptor, on failure -1, an error code and a message with the absolute path.
 */
#include "NameTakers.h"
#include "TemporaryFolder.h"
#include "Watchdog.h"
#include "WorkingFolder.h"

#include "Utilities/Logger.h"
#include "Utilities/NewFile.h"

#include <boost/filesystem.hpp>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = boost::filesystem;

TEST(NewFile, AFreeNameGetsAnEmptyFileOpenForWriting)
{
    const TemporaryFolder folder;
    const fs::path path = folder / "Screenshot0.jpg";
    NewFile file = NewFile::make(path);
    ASSERT_TRUE(file) << file.getFailure();
    EXPECT_FALSE(file.getCause());
    EXPECT_TRUE(file.getFailure().empty());
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(::write(file.getDescriptor(), "new", 3), 3);
    // Close-on-exec keeps the descriptor from being inherited by programs that are started later.
    EXPECT_TRUE(::fcntl(file.getDescriptor(), F_GETFD) & FD_CLOEXEC);

    // After release the caller owns the descriptor; close returning 0 shows that the object had
    // not closed it.
    const int descriptor = file.release();
    EXPECT_FALSE(file);
    EXPECT_EQ(::close(descriptor), 0);
    EXPECT_EQ(readWholeFile(path), "new");
}

TEST(NewFile, WhateverTookTheNameIsNeitherWrittenThroughNorWaitedFor)
{
    for (const NameTaker& c : nameTakers())
    {
        SCOPED_TRACE(c.description);
        const TakenName taken(c, "clientlog.txt", "kept");

        // Must exist before make is called, so that the 30 seconds cover it: opening some files,
        // such as a FIFO without a reader, can block.
        const Watchdog watchdog(std::string("making a new file over ") + c.description, std::chrono::seconds(30));
        const NewFile file = NewFile::make(taken.name);
        EXPECT_FALSE(file);
        EXPECT_EQ(file.getDescriptor(), -1);
        EXPECT_EQ(file.getCause(), std::errc::file_exists);
        EXPECT_EQ(file.getFailure(), "the file " + quotedPath(taken.name) + " cannot be made: File exists");
        taken.expectLeftAlone();
    }
}

TEST(NewFile, AFailureNamesTheFileAbsoluteWithTheSystemsCause)
{
    const WorkingFolder working;
    // The relative path comes back in the message joined to the current directory.
    const NewFile file = NewFile::make("missing/shot.jpg");
    EXPECT_FALSE(file);
    EXPECT_EQ(file.getCause(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(file.getFailure(), "the file " + quotedPath(fs::current_path() / "missing/shot.jpg") +
                                     " cannot be made: No such file or directory");
}
