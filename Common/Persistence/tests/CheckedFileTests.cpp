/*
 * Checks which paths the file functions accept and how much of a file they take. A fixture builds
 * a folder with files, links and a FIFO; one table of cases runs the path checks with and without
 * confinement, another opens such paths and reads from them, and a third drives the bounded stream
 * reader without files. Each case runs under a trace naming its path or size, so a failure points
 * to its row.
 */
#include "HostileEntries.h"
#include "Persistence/CheckedFile.h"
#include "Persistence/CheckedInputFile.h"
#include "Utilities/tests/TemporaryFolder.h"
#include "Utilities/tests/Watchdog.h"

#include <boost/filesystem/operations.hpp>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = boost::filesystem;

namespace
{

// A folder "data" with a file of 10 bytes, and around it what a path must
// not reach: a file beside it, links from inside to outside, a FIFO, a
// folder, a dangling link.
class CheckedFileTest : public testing::Test
{
protected:
    // Declared before data, whose initializer uses it.
    TemporaryFolder folder;
    fs::path data = folder / "data";

    CheckedFileTest()
    {
        fs::create_directories(data / "sub");
        std::ofstream((data / "ten.txt").string()) << "0123456789";
        std::ofstream((folder / "outside.txt").string()) << "secret";
        fs::create_symlink(folder / "outside.txt", data / "linked.txt");
        // The target is relative, so it is resolved from the link's own folder and stays inside
        // data.
        fs::create_symlink("ten.txt", data / "inner.txt");
        fs::create_symlink(folder / "nowhere.txt", data / "dangling.txt");
        mkfifo((data / "fifo.txt").c_str(), 0600);
    }
};

} // namespace

TEST_F(CheckedFileTest, OnlyRegularFilesOfBoundedSizeInsideTheFolderPass)
{
    struct Case
    {
        fs::path path;
        std::uintmax_t maximumSize;
        FileCheck plain;    // checkFile
        FileCheck confined; // checkConfinedFile in data
        const char* refusal;
    };
    // The limit is inclusive: ten bytes pass at 10 and are refused at 9. Links and ".." count by
    // where they lead, so inner.txt passes and linked.txt does not. The kind of file outranks the
    // location: /dev/zero lies outside data, yet the confined check says NotRegularFile. A
    // dangling link counts as not regular, not as missing.
    const Case cases[] = {
        {data / "ten.txt", 10, FileCheck::Readable, FileCheck::Readable, ""},
        {data / "ten.txt", 9, FileCheck::TooLarge, FileCheck::TooLarge, "larger than 9 bytes"},
        {data / "sub/../ten.txt", 10, FileCheck::Readable, FileCheck::Readable, ""},
        {data / "inner.txt", 10, FileCheck::Readable, FileCheck::Readable, ""},
        {data / "linked.txt", 10, FileCheck::Readable, FileCheck::OutsideFolder, "outside \"data/\""},
        {data / "../outside.txt", 10, FileCheck::Readable, FileCheck::OutsideFolder, "outside \"data/\""},
        {folder / "outside.txt", 10, FileCheck::Readable, FileCheck::OutsideFolder, "outside \"data/\""},
        {data / "missing.txt", 10, FileCheck::Missing, FileCheck::Missing, "no such file"},
        {data / "dangling.txt", 10, FileCheck::NotRegularFile, FileCheck::NotRegularFile, "not a regular file"},
        {data / "fifo.txt", 10, FileCheck::NotRegularFile, FileCheck::NotRegularFile, "not a regular file"},
        {data / "sub", 10, FileCheck::NotRegularFile, FileCheck::NotRegularFile, "not a regular file"},
        {"/dev/zero", anyFileSize, FileCheck::NotRegularFile, FileCheck::NotRegularFile, "not a regular file"},
        {data, anyFileSize, FileCheck::NotRegularFile, FileCheck::NotRegularFile, "not a regular file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path.string());
        EXPECT_EQ(checkFile(c.path, c.maximumSize), c.plain);
        const FileCheck confined = checkConfinedFile(c.path, data, c.maximumSize);
        EXPECT_EQ(confined, c.confined);
        // Only the confined result is put into words, so the OutsideFolder rows have a refusal
        // text although their plain check passes.
        EXPECT_EQ(describeFileCheck(confined, c.maximumSize, "data"), c.refusal);
    }
    // A folder does not lie inside itself, and nothing lies inside a folder that does not exist.
    EXPECT_FALSE(liesInsideFolder(data, data));
    EXPECT_FALSE(liesInsideFolder(data / "ten.txt", folder / "missing"));
    EXPECT_EQ(describeFileSize(std::uintmax_t(16) << 20), "16 MiB");
    EXPECT_EQ(describeFileSize(1000), "1000 bytes");
}

TEST(CheckedFile, ReadsAStreamUpToItsLimitAndNoFurther)
{
    struct Case
    {
        std::string text;
        std::uintmax_t maximumSize;
        bool read;
    };
    const std::string big(200000, 'x'); // more than one buffer of the reader
    // Apart from the unlimited row, each limit is the text's exact length or one byte less, the
    // two sides of the boundary.
    const Case cases[] = {
        {"", 0, true},
        {"a", 0, false},
        {"abc", 3, true},
        {"abcd", 3, false},
        {big, big.size(), true},
        {big, big.size() - 1, false},
        {big, anyFileSize, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.text.size()) + " bytes, limit " + std::to_string(c.maximumSize));
        std::istringstream stream(c.text);
        const std::optional<std::string> text = readAtMost(stream, c.maximumSize);
        EXPECT_EQ(text.has_value(), c.read);
        if (text)
        {
            EXPECT_EQ(*text, c.text);
        }
        EXPECT_FALSE(stream.bad());
        // Never more than one byte past the limit is taken.
        if (!c.read)
        {
            // With "abcd" and limit 3 the position is 4. A failed stream would report -1, so this
            // also shows that a refusal does not put the stream into a failed state.
            EXPECT_EQ(stream.tellg(), std::streampos(std::streamoff(c.maximumSize + 1)));
        }
    }
}

TEST_F(CheckedFileTest, AnOpenedFileIsReadOnlyWhenItIsARegularFileOfBoundedSize)
{
    // A FIFO opened for reading waited for a writer, "/dev/zero" never ended,
    // and a file of gigabytes filled the memory.
    makeHostileLargeFile(folder / "large.xml", "<start");
    fs::create_symlink("/dev/zero", data / "zero.txt");
    std::ofstream((data / "locked.txt").string()) << "locked";
    // The file still exists and is regular, so for an ordinary user it is the opening that fails.
    fs::permissions(data / "locked.txt", fs::no_perms);
    const bool privileged = geteuid() == 0; // root opens every file
    struct Case
    {
        fs::path path;
        std::uintmax_t maximumSize;
        FileCheck check;
        std::string start; // the first bytes read when Readable
    };
    const Case cases[] = {
        {data / "ten.txt", 10, FileCheck::Readable, "0123456789"},
        {data / "ten.txt", 9, FileCheck::TooLarge, ""},
        {data / "inner.txt", 10, FileCheck::Readable, "0123456789"},
        {data / "fifo.txt", anyFileSize, FileCheck::NotRegularFile, ""},
        {data / "zero.txt", anyFileSize, FileCheck::NotRegularFile, ""},
        {"/dev/zero", anyFileSize, FileCheck::NotRegularFile, ""},
        {folder / "large.xml", std::uintmax_t(256) << 20, FileCheck::TooLarge, ""},
        // Without a limit its start is read, and no more than asked for.
        {folder / "large.xml", anyFileSize, FileCheck::Readable, "<start"},
        {data / "missing.txt", anyFileSize, FileCheck::Missing, ""},
        {data / "dangling.txt", anyFileSize, FileCheck::NotRegularFile, ""},
        {data / "sub", anyFileSize, FileCheck::NotRegularFile, ""},
        {data / "locked.txt", anyFileSize, privileged ? FileCheck::Readable : FileCheck::CannotOpen,
         privileged ? "locked" : ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path.string() + ", limit " + std::to_string(c.maximumSize));
        const Watchdog watchdog("opening " + c.path.string(), std::chrono::seconds(5));
        CheckedInputFile file(c.path, c.maximumSize);
        EXPECT_EQ(file.getCheck(), c.check);
        // Only a failed open carries a cause; the other refusals, Missing among them, leave it 0.
        EXPECT_EQ(file.getCause() != 0, c.check == FileCheck::CannotOpen);
        std::string start(c.start.size() + 1, '\0');
        // A refused file is asked for zero bytes, which would not fail a good stream, so the false
        // state expected below must come from the refusal. A readable file is asked for no more
        // than it holds, so the read stops short of an end-of-file error.
        file.getStream().read(start.data(), std::streamsize(c.start.size()));
        start.resize(std::size_t(file.getStream().gcount()));
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(bool(file.getStream()), c.check == FileCheck::Readable);
    }
    EXPECT_EQ(describeFileCheck(FileCheck::CannotOpen, anyFileSize), "cannot be opened");
}
