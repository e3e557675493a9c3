#include "ChildProcess.h"
#include "FsyncRecorder.h"
#include "ListingRecorder.h"
#include "LogCapture.h"
#include "Persistence/CheckedInputFile.h"
#include "Persistence/Chunk.h"
#include "Persistence/DataBase.h"
#include "Persistence/FileSecurer.h"
#include "Persistence/SecureFileAccess.h"
#include "Persistence/XmlFiles.h"
#include "RemovalRecorder.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <boost/filesystem/operations.hpp>
#include <boost/property_tree/ptree.hpp>
#include <cstddef>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = boost::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

// The names of the entries beside the file that are named like it with
// something appended: its side files, or a first save's new file.
std::vector<std::string> sideFilesOf(const fs::path& file)
{
    std::vector<std::string> names;
    const std::string name = file.filename().string();
    boost::system::error_code missing;
    for (fs::directory_iterator entry(file.parent_path(), missing); !missing && entry != fs::directory_iterator();
         ++entry)
    {
        const std::string other = entry->path().filename().string();
        if (other != name && other.starts_with(name))
            names.push_back(other);
    }
    return names;
}

// Little-endian 32-bit numbers, as the status file holds them.
std::string statusBytes(std::initializer_list<int32_t> values)
{
    std::string bytes;
    for (int32_t value : values)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes += char(uint32_t(value) >> shift);
    }
    return bytes;
}

void writeBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path.string(), std::ios::binary) << bytes;
}

// Lets the first flush of the file (its real path) fail, and no other.
FsyncRecorder::Observer failingFirstFlushOf(const fs::path& realPath)
{
    return [realPath, failed = false](const fs::path& flushed) mutable
    {
        const bool fails = !failed && flushed == realPath;
        failed = failed || fails;
        return !fails;
    };
}

class FileSecurerTest : public ::testing::Test
{
protected:
    std::optional<std::string> contentOf(const fs::path& path) const
    {
        if (!fs::exists(path))
            return std::nullopt;
        return readWholeFile(path);
    }

    // Any file named like the target with something appended.
    bool hasSideFiles() const { return !sideFilesOf(target).empty(); }

    // A save through the secure writer, with a look at the files while it writes.
    void save(
        const std::string& content, const std::function<void()>& whileWriting = [] {})
    {
        writeFileSecurely(target, std::ios::binary,
                          [&](std::ostream& file)
                          {
                              whileWriting();
                              file << content;
                          });
    }

    TemporaryFolder folder;
    LogCapture log{folder / "test.log"};
    fs::path target = folder / "T.xml";
};

} // namespace

TEST_F(FileSecurerTest, SideFilesLieBesideTheTarget)
{
    EXPECT_EQ(FileSecurer::getCopyPath(target), folder / "T.xml._sec_");
    EXPECT_EQ(FileSecurer::getStatusPath(target), folder / "T.xml._st_");
}

TEST_F(FileSecurerTest, ANewFileIsWrittenUnderANameOfItsOwnAndTakesItsNameWhenWhole)
{
    // A name that something has is passed over, and what has it stays.
    fs::create_symlink("taken", folder / "T.xml._new_0");
    save("new",
         [&]
         {
             EXPECT_EQ(contentOf(FileSecurer::getStatusPath(target)), statusBytes({1, 4, 1}));
             EXPECT_FALSE(fs::exists(FileSecurer::getCopyPath(target)));
             EXPECT_FALSE(fs::exists(target));
             EXPECT_EQ(contentOf(folder / "T.xml._new_1"), "");
         });
    EXPECT_EQ(contentOf(target), "new");
    EXPECT_THAT(sideFilesOf(target), ElementsAre("T.xml._new_0"));
    EXPECT_EQ(fs::read_symlink(folder / "T.xml._new_0"), "taken");
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(FileSecurerTest, RewritingKeepsACopyOfTheOldContentWhileWriting)
{
    writeBytes(target, "old");
    save("new",
         [&]
         {
             EXPECT_EQ(contentOf(FileSecurer::getStatusPath(target)), statusBytes({1, 2}));
             EXPECT_EQ(contentOf(FileSecurer::getCopyPath(target)), "old");
         });
    EXPECT_EQ(contentOf(target), "new");
    EXPECT_FALSE(hasSideFiles());
}

TEST_F(FileSecurerTest, LoadingNeverCreatesASideFile)
{
    writeBytes(target, "content");
    std::string read;
    readFileSecurely(target, anyFileSize, [&](CheckedInputFile& file) { file.getStream() >> read; });
    EXPECT_EQ(read, "content");
    EXPECT_FALSE(hasSideFiles());
}

// Every state that an interrupted rewrite can leave, and what the next access makes of it.
TEST_F(FileSecurerTest, RecoveryRepairsEveryStateOfTheSideFiles)
{
    const std::string quoted = quotedPath(target);
    const std::string restoreLine = "FileSecurer: writing was not yet finished, the file must be restored: " + quoted;
    const std::string finishedLine = "FileSecurer: writing was finished, but the copy was not yet deleted: " + quoted;
    const std::string copyingLine =
        "FileSecurer: copy was being created but original file was not modified yet -> just delete copy: " + quoted;
    struct Case
    {
        const char* state;
        std::optional<std::string> status;
        std::optional<std::string> copy;
        std::string expectedTarget;
        std::string expectedLine;
    };
    const std::vector<Case> cases = {
        {"clean", std::nullopt, std::nullopt, "current", ""},
        {"copying, partial copy", statusBytes({1}), "ol", "current", copyingLine},
        {"copying, no copy yet", statusBytes({1}), std::nullopt, "current", ""},
        {"writing", statusBytes({1, 2}), "old", "old", restoreLine},
        {"writing a new file", statusBytes({1, 2}), std::nullopt, "current", ""},
        {"finished", statusBytes({1, 2, 3}), "old", "current", finishedLine},
        {"copy removed", statusBytes({1, 2, 3}), std::nullopt, "current", ""},
        {"torn status 3", statusBytes({1, 2}) + char(3), "old", "current", finishedLine},
        {"torn status 2", statusBytes({1}) + std::string("\x02\x00", 2), "old", "old", restoreLine},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        LogCapture caseLog(folder / (std::string(c.state) + ".log"));
        writeBytes(target, "current");
        if (c.status)
            writeBytes(FileSecurer::getStatusPath(target), *c.status);
        if (c.copy)
            writeBytes(FileSecurer::getCopyPath(target), *c.copy);

        FileSecurer::beginWrite(target, false);

        EXPECT_EQ(contentOf(target), c.expectedTarget);
        EXPECT_FALSE(hasSideFiles());
        if (c.expectedLine.empty())
            EXPECT_THAT(caseLog.lines(), IsEmpty());
        else
            EXPECT_THAT(caseLog.lines(), ElementsAre(c.expectedLine));
    }
}

TEST_F(FileSecurerTest, ACopyBesideAnUnknownStatusIsALeftoverAndSavingGoesOn)
{
    // No rewrite writes these statuses: the copy was left by none. Such a
    // leftover made every load and save fail for good.
    struct Case
    {
        std::optional<std::string> status;
        int32_t number;
    };
    const std::vector<Case> cases = {
        {statusBytes({1, 2, 7}), 7},
        {statusBytes({-5}), -5},
        {std::string(), 0},
        {std::nullopt, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.number);
        const std::string unknown =
            "FileSecurer: unknown file writing status " + std::to_string(c.number) + " beside " + quotedPath(target);
        writeBytes(target, "intact");
        writeBytes(FileSecurer::getCopyPath(target), "stale");
        fs::remove(FileSecurer::getStatusPath(target));
        if (c.status)
            writeBytes(FileSecurer::getStatusPath(target), *c.status);
        {
            LogCapture caseLog(folder / "case.log");
            FileSecurer::beginWrite(target, false);
            EXPECT_THAT(caseLog.lines(), ElementsAre(unknown + ": the file is kept, its stray copy removed"));
        }
        EXPECT_EQ(contentOf(target), "intact");
        EXPECT_FALSE(hasSideFiles());
        save("new");
        EXPECT_EQ(contentOf(target), "new");

        // Without the file, the copy is all there is.
        fs::remove(target);
        writeBytes(FileSecurer::getCopyPath(target), "only");
        if (c.status)
            writeBytes(FileSecurer::getStatusPath(target), *c.status);
        {
            LogCapture caseLog(folder / "case.log");
            FileSecurer::beginWrite(target, false);
            EXPECT_THAT(caseLog.lines(), ElementsAre(unknown + ": the file is restored from its copy"));
        }
        EXPECT_EQ(contentOf(target), "only");
        EXPECT_FALSE(hasSideFiles());
        fs::remove(folder / "case.log");
    }
}

TEST_F(FileSecurerTest, TheStatusIsTheLastNumberAndATornOneReplacesOnlyLowBytes)
{
    struct Case
    {
        std::string bytes;
        int32_t status;
    };
    const std::vector<Case> cases = {
        {statusBytes({1, 2}), 2},
        {statusBytes({1, 2}) + char(3), 3},
        {statusBytes({0x01020304}) + char(0xFF), 0x010203FF},
        {statusBytes({0x01020304}) + std::string("\xAA\xBB\xCC"), 0x01CCBBAA},
        {"\x05", 5},
        {std::string(), 0},
        // After a status 4 comes the number of a first save's new file, which is no status.
        {statusBytes({1, 4, 3}), 4},
        {statusBytes({1, 4, 2, 3}), 3},
        {statusBytes({1, 4, 7}) + char(3), 3},
        {statusBytes({1}) + char(4), 4},
        {statusBytes({1, 4}) + char(3), 4},
        // No rewrite writes a megabyte of numbers; a device there would never end.
        {std::string(1 << 20, '\x02'), 0},
    };
    for (const Case& c : cases)
    {
        writeBytes(FileSecurer::getStatusPath(target), c.bytes);
        EXPECT_EQ(FileSecurer::readStatus(target), c.status) << testing::PrintToString(c.bytes.substr(0, 16));
    }
    fs::remove(FileSecurer::getStatusPath(target));
    EXPECT_EQ(FileSecurer::readStatus(target), 0);

    // Only a save makes the status file; writing a status appends to it.
    EXPECT_FALSE(FileSecurer::writeStatus(target, 1));
    EXPECT_FALSE(fs::exists(FileSecurer::getStatusPath(target)));
    writeBytes(FileSecurer::getStatusPath(target), statusBytes({1}));
    EXPECT_TRUE(FileSecurer::writeStatus(target, -2));
    EXPECT_EQ(contentOf(FileSecurer::getStatusPath(target)), statusBytes({1, -2}));
}

TEST_F(FileSecurerTest, AnUnreadableStatusFileReadsAsZero)
{
    // A folder in place of the status file opens, but every read fails.
    fs::create_directories(FileSecurer::getStatusPath(target) / "inside");
    EXPECT_EQ(FileSecurer::readStatus(target), 0);
}

TEST_F(FileSecurerTest, RestoringRenamesTheCopyOverTheTarget)
{
    // No second copy is made: the restored target is the copy's own file, so
    // a disk that a failed save filled has room enough.
    writeBytes(target, "torn");
    writeBytes(FileSecurer::getCopyPath(target), "old");
    writeBytes(FileSecurer::getStatusPath(target), statusBytes({1, 2}));
    struct stat copyBefore = {};
    ASSERT_EQ(::stat(FileSecurer::getCopyPath(target).c_str(), &copyBefore), 0);

    FileSecurer::recover(target);

    struct stat restored = {};
    ASSERT_EQ(::stat(target.c_str(), &restored), 0);
    EXPECT_EQ(restored.st_ino, copyBefore.st_ino);
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_FALSE(hasSideFiles());
}

TEST_F(FileSecurerTest, AFailedRestoreThrowsAndKeepsTheCopyForTheNextAccess)
{
    // A folder in the target's place cannot be replaced by a file.
    fs::create_directories(target / "inside");
    writeBytes(FileSecurer::getCopyPath(target), "old");
    writeBytes(FileSecurer::getStatusPath(target), statusBytes({1, 2}));

    try
    {
        FileSecurer::recover(target);
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(error.what(), "FileSecurer: could not restore the file: " + quotedPath(target));
    }
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(contentOf(FileSecurer::getCopyPath(target)), "old");
    EXPECT_EQ(contentOf(FileSecurer::getStatusPath(target)), statusBytes({1, 2}));

    fs::remove_all(target);
    FileSecurer::recover(target);
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_FALSE(hasSideFiles());
}

// A killed first save leaves no file: only its status file and, where it
// had begun to write, its new file.
TEST_F(FileSecurerTest, EveryLoadOfAMissingFileClearsWhatAKilledFirstSaveLeft)
{
    struct Loader
    {
        const char* name;
        std::function<int(const fs::path&)> load;
    };
    const Loader loaders[] = {
        {"chunk", [](const fs::path& path) { return Chunk(0).loadFromFile(path); }},
        {"database", [](const fs::path& path) { return DataBase().load(path); }},
        {"xml",
         [](const fs::path& path)
         {
             boost::property_tree::ptree tree;
             return loadXmlFile(tree, path);
         }},
    };
    for (const Loader& loader : loaders)
    {
        // Status 1 2 is an older build's, which wrote a first save in place.
        for (const std::string& status : {statusBytes({1}), statusBytes({1, 2}), statusBytes({1, 4, 0})})
        {
            SCOPED_TRACE(std::string(loader.name) + " after status " + testing::PrintToString(status));
            writeBytes(FileSecurer::getStatusPath(target), status);
            if (status == statusBytes({1, 4, 0}))
                writeBytes(folder / "T.xml._new_0", "<a>ne");
            EXPECT_EQ(loader.load(target), 1);
            EXPECT_FALSE(fs::exists(target));
            EXPECT_FALSE(hasSideFiles());
        }
    }
}

// A listing reads no side file's own file, so nothing loads it: the folder's
// repair settles what outlived its file, as a load of that file would.
TEST_F(FileSecurerTest, SideFilesWithoutTheirFileAreSettledByTheFoldersRepair)
{
    struct Case
    {
        const char* description;
        std::map<std::string, std::string> before;
        std::map<std::string, std::string> after;
    };
    const std::string plan = "<ship><item/></ship>";
    const Case cases[] = {
        {"a first save killed while copying", {{"autosave2.xml._st_", statusBytes({1})}}, {}},
        {"a first save of an older build killed while writing", {{"autosave2.xml._st_", statusBytes({1, 2})}}, {}},
        {"a first save killed while writing",
         {{"autosave2.xml._st_", statusBytes({1, 4, 0})}, {"autosave2.xml._new_0", "<ship>"}},
         {}},
        {"first saves whose status went", {{"ship6.xml._new_0", "<ship>"}, {"ship6.xml._new_2", "<sh"}}, {}},
        {"a rewrite whose file is gone", // the copy is all there is
         {{"ship3.xml._sec_", plan}, {"ship3.xml._st_", statusBytes({1, 2})}},
         {{"ship3.xml", plan}}},
        {"a copy without a status", {{"ship4.xml._sec_", plan}}, {{"ship4.xml", plan}}},
        {"side files beside their file wait for its load",
         {{"ship5.xml", "new"}, {"ship5.xml._sec_", plan}, {"ship5.xml._st_", statusBytes({1, 2})}},
         {{"ship5.xml", "new"}, {"ship5.xml._sec_", plan}, {"ship5.xml._st_", statusBytes({1, 2})}}},
        {"names that only look alike",
         {{"._st_", "x"}, {"notes._st_.txt", "y"}, {"._new_0", "z"}, {"ship7.xml._new_007", "w"}},
         {{"._st_", "x"}, {"notes._st_.txt", "y"}, {"._new_0", "z"}, {"ship7.xml._new_007", "w"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        const fs::path ships = folder / "ships";
        fs::remove_all(ships);
        fs::create_directory(ships);
        for (const auto& [name, bytes] : c.before)
            writeBytes(ships / name, bytes);

        repairSideFilesWithoutTheirFile(ships);

        std::map<std::string, std::string> left;
        for (const fs::directory_entry& entry : fs::directory_iterator(ships))
            left[entry.path().filename().string()] = readWholeFile(entry.path());
        EXPECT_EQ(left, c.after);
    }
}

TEST_F(FileSecurerTest, AStatusThatCannotBeRecordedStopsTheSaveBeforeTheTarget)
{
    writeBytes(target, "old");
    fs::create_directories(FileSecurer::getStatusPath(target) / "inside");
    bool written = false;
    try
    {
        save("new", [&] { written = true; });
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(error.what(), "FileSecurer: could not record the writing status: " + quotedPath(target) + ": " +
                                    quotedPath(FileSecurer::getStatusPath(target)) + ": a folder stands at its name");
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(contentOf(target), "old");
}

TEST_F(FileSecurerTest, AnErrorOfTheWriterRestoresTheOldContentAtOnce)
{
    writeBytes(target, "old");
    EXPECT_THROW(save("new", [] { throw std::invalid_argument("writer failed"); }), std::invalid_argument);
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_FALSE(hasSideFiles());

    fs::remove(target);
    EXPECT_THROW(save("new", [] { throw std::invalid_argument("writer failed"); }), std::invalid_argument);
    EXPECT_FALSE(fs::exists(target)) << "an unfinished new file is removed";
    EXPECT_FALSE(hasSideFiles());
}

TEST_F(FileSecurerTest, AFailedSaveLeavesALinkItDidNotMake)
{
    // A link that could not be followed was taken for a new file that the
    // failed save had made, and removed.
    struct Case
    {
        const char* description;
        std::string linkTarget;
        std::string error;
    };
    const Case cases[] = {
        {"a link to itself", "T.xml",
         "a symbolic link that cannot be followed stands at its name: Too many levels of symbolic links"},
        {"a link into a missing folder", "missing/T.xml", "No such file or directory"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        fs::remove(target);
        fs::create_symlink(c.linkTarget, target);
        try
        {
            save("new");
            ADD_FAILURE() << "no error";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(error.what(), "Could not write file: " + quotedPath(target) + ": " + c.error);
        }
        boost::system::error_code gone;
        EXPECT_EQ(fs::read_symlink(target, gone), c.linkTarget);
        EXPECT_FALSE(hasSideFiles());
    }
}

TEST_F(FileSecurerTest, ARestoredFileThatCannotBeFlushedAgainIsReportedAsRestored)
{
    // The restore was reported as failed ("could not restore the file")
    // although the copy had been renamed over the target.
    struct Case
    {
        const char* description;
        std::optional<std::string> torn; // the target the rewrite left; none when missing
        std::optional<std::string> status;
    };
    const Case cases[] = {
        {"an interrupted rewrite", "torn", statusBytes({1, 2})},
        {"a stray copy over a missing target", std::nullopt, std::nullopt},
    };
    const fs::path flushedTarget = fs::canonical(folder.getPath()) / target.filename();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        fs::remove(target);
        if (c.torn)
            writeBytes(target, *c.torn);
        writeBytes(FileSecurer::getCopyPath(target), "old");
        if (c.status)
            writeBytes(FileSecurer::getStatusPath(target), *c.status);
        const size_t linesBefore = log.lines().size();
        {
            FsyncRecorder recorder([&](const fs::path& flushed) { return flushed != flushedTarget; });
            EXPECT_NO_THROW(FileSecurer::recover(target));
        }
        EXPECT_EQ(contentOf(target), "old");
        EXPECT_FALSE(hasSideFiles());
        const std::vector<std::string> lines = log.lines();
        ASSERT_GT(lines.size(), linesBefore);
        EXPECT_EQ(lines.back(),
                  "FileSecurer: the file is restored, but could not be flushed to disk: " + quotedPath(target));
    }
}

TEST_F(FileSecurerTest, ACopyTheUserMayNotReadIsRestoredOverAMissingTarget)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads a file of mode 000, so its flush after the restore would not fail";
    // The restore was reported as failed although the rename was done: the
    // flush after it could not open the file.
    writeBytes(FileSecurer::getCopyPath(target), "old");
    fs::permissions(FileSecurer::getCopyPath(target), fs::no_perms);
    EXPECT_NO_THROW(FileSecurer::recover(target));
    fs::permissions(target, fs::owner_read | fs::owner_write);
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_FALSE(hasSideFiles());
    EXPECT_EQ(log.lines().back(),
              "FileSecurer: the file is restored, but could not be flushed to disk: " + quotedPath(target));
}

TEST_F(FileSecurerTest, ACopyAndANewFileAreOnTheDiskBeforeTheStatusThatReliesOnThem)
{
    writeBytes(target, "old");
    std::vector<std::pair<fs::path, std::optional<std::string>>> flushes;
    {
        FsyncRecorder recorder(
            [&](const fs::path& flushed)
            {
                flushes.emplace_back(flushed, contentOf(FileSecurer::getStatusPath(target)));
                return true;
            });
        save("new");
    }
    auto flushed = [&](const fs::path& path, const std::string& status)
    {
        return std::find(flushes.begin(), flushes.end(),
                         std::pair(fs::canonical(folder.getPath()) / path.filename(), std::optional(status))) !=
               flushes.end();
    };
    EXPECT_TRUE(flushed(FileSecurer::getCopyPath(target), statusBytes({1}))) << "copy before status 2";
    EXPECT_TRUE(flushed(target, statusBytes({1, 2}))) << "new file before status 3";
    EXPECT_TRUE(flushed(FileSecurer::getStatusPath(target), statusBytes({1}))) << "status 1 itself";
    EXPECT_TRUE(flushed(FileSecurer::getStatusPath(target), statusBytes({1, 2}))) << "status 2 itself";
}

// A machine that stops right after a first save's rename must find the
// whole content under the name, and the name once the save counts as done.
TEST_F(FileSecurerTest, AFirstSavesFileIsOnTheDiskBeforeItTakesItsNameAndTheNameBeforeTheSaveEnds)
{
    // What was flushed, the status then, and whether the file had its name.
    using Flush = std::tuple<fs::path, std::optional<std::string>, bool>;
    std::vector<Flush> flushes;
    {
        FsyncRecorder recorder(
            [&](const fs::path& flushed)
            {
                flushes.emplace_back(flushed, contentOf(FileSecurer::getStatusPath(target)), fs::exists(target));
                return true;
            });
        save("new");
    }
    const fs::path real = fs::canonical(folder.getPath());
    const std::string numbered = statusBytes({1, 4, 0});
    EXPECT_THAT(flushes, testing::Contains(Flush(real / "T.xml._st_", numbered, false))) << "status 4 itself";
    EXPECT_THAT(flushes, testing::Contains(Flush(real / "T.xml._new_0", numbered, false))) << "the new file";
    EXPECT_THAT(flushes, testing::Contains(Flush(real, numbered, true))) << "its name before status 3";
}

TEST_F(FileSecurerTest, ASaveWhoseDataCannotReachTheDiskFailsAndKeepsTheOldFile)
{
    writeBytes(target, "old");
    FsyncRecorder recorder(failingFirstFlushOf(fs::canonical(folder.getPath()) / target.filename()));
    try
    {
        save("new");
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(error.what(), "FileSecurer: could not flush the written file to disk: " + quotedPath(target));
    }
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_FALSE(hasSideFiles());
}

TEST_F(FileSecurerTest, ACopyThatCannotBeMadeLeavesTheTargetUntouched)
{
    // Under a file size limit below the old file's size, the copy cannot be completed.
    const std::string old(4000, 'o');
    writeBytes(target, old);
    const int result = runUnderFileSizeLimit(
        1000,
        [&]
        {
            bool written = false;
            try
            {
                save("new", [&] { written = true; });
                return 1;
            }
            catch (const std::runtime_error& error)
            {
                const bool expected =
                    error.what() ==
                    "FileSecurer: could not copy the file before writing: " + quotedPath(target) + ": File too large";
                return expected && !written ? 0 : 2;
            }
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(contentOf(target), old);
    EXPECT_FALSE(hasSideFiles());
}

TEST_F(FileSecurerTest, AWriteBeyondTheFileSizeLimitFailsAndKeepsTheOldFile)
{
    struct Case
    {
        std::optional<std::string> old;
        size_t newSize;
    };
    // Sizes below and above the stream's buffer: the failure shows at closing or while writing.
    const std::vector<Case> cases = {{"old", 5000}, {"old", 100000}, {std::nullopt, 5000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.newSize);
        fs::remove(target);
        if (c.old)
            writeBytes(target, *c.old);
        const int result =
            runUnderFileSizeLimit(1000,
                                  [&]
                                  {
                                      try
                                      {
                                          save(std::string(c.newSize, 'n'));
                                          return 1;
                                      }
                                      catch (const std::runtime_error& error)
                                      {
                                          const std::string expected =
                                              "Could not write file: " + quotedPath(target) + ": File too large";
                                          return error.what() == expected ? 0 : 2;
                                      }
                                  });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(contentOf(target), c.old);
        EXPECT_FALSE(hasSideFiles());
    }
}

namespace
{

// The content of the only element of an XML file, as a load finds it; a
// failed load gives its error.
std::string loadedXmlValue(const fs::path& path)
{
    try
    {
        boost::property_tree::ptree tree;
        loadXmlFile(tree, path);
        return tree.get<std::string>("a", "");
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
}

boost::property_tree::ptree xmlHolding(const std::string& value)
{
    boost::property_tree::ptree tree;
    tree.put("a", value);
    return tree;
}

// Saves that end before they are finished, each giving the error that
// reaches its caller ("" when none does). Each writes the start of an XML
// file first, so that a file left torn cannot be loaded as a whole one.
template <typename Error>
std::string errorOf(const std::function<void()>& save)
{
    try
    {
        save();
        return std::string();
    }
    catch (const Error& error)
    {
        return error.what();
    }
}

std::string errorOfASaveWhoseWriterThrows(const fs::path& path)
{
    return errorOf<std::invalid_argument>(
        [&]
        {
            writeFileSecurely(path, std::ios::binary,
                              [](std::ostream& file)
                              {
                                  file << "<a>ne" << std::flush;
                                  throw std::invalid_argument("writer failed");
                              });
        });
}

std::string errorOfASaveBeyondTheFileSizeLimit(const fs::path& path)
{
    return textFromChild(
        [&]
        {
            limitFileSize(1000);
            writeFileSecurely(path, std::ios::binary,
                              [](std::ostream& file) { file << "<a>" << std::string(5000, 'n'); });
            return std::string();
        });
}

// The flush of the written file fails; flushedPath is the file's real path.
std::string errorOfASaveWhoseFlushFails(const fs::path& path, const fs::path& flushedPath)
{
    FsyncRecorder recorder(failingFirstFlushOf(flushedPath));
    return errorOf<std::runtime_error>([&] { saveXmlFile(xmlHolding("new"), path); });
}

std::string errorOfASaveKilledWhileWriting(const fs::path& path)
{
    return textFromChild(
        [&]
        {
            writeFileSecurely(path, std::ios::binary,
                              [](std::ostream& file)
                              {
                                  file << "<a>ne" << std::flush;
                                  _exit(0);
                              });
            return std::string("not killed");
        });
}

// A kill once the new file has its name: at the flush after the rename,
// before the save records that it is finished. flushedPath is the file's
// real path.
std::string errorOfASaveKilledOnceTheFileHasItsName(const fs::path& path, const fs::path& flushedPath)
{
    return textFromChild(
        [&]
        {
            FsyncRecorder recorder(
                [&](const fs::path& flushed)
                {
                    if (flushed == flushedPath)
                        _exit(0);
                    return true;
                });
            saveXmlFile(xmlHolding("new"), path);
            return std::string("not killed");
        });
}

// A save, the error that reaches its caller ("" when none) and the value a
// load finds afterwards.
struct SaveCase
{
    const char* description;
    std::function<std::string()> save;
    std::string error;
    std::string value;
};

// Every way a save of path may end before it is finished, after which a load
// must find the old value; flushedPath is the file's real path.
std::vector<SaveCase> unfinishedSavesOf(const fs::path& path, const fs::path& flushedPath)
{
    return {
        {"a writer that throws half-way", [=] { return errorOfASaveWhoseWriterThrows(path); }, "writer failed",
         "old"},
        {"a write error", [=] { return errorOfASaveBeyondTheFileSizeLimit(path); },
         "exception: Could not write file: " + quotedPath(path) + ": File too large", "old"},
        {"a flush to the disk that fails", [=] { return errorOfASaveWhoseFlushFails(path, flushedPath); },
         "FileSecurer: could not flush the written file to disk: " + quotedPath(path), "old"},
        {"a kill while writing, repaired by the next load", [=] { return errorOfASaveKilledWhileWriting(path); }, "",
         "old"},
    };
}

} // namespace

// A link into another folder is a common way to keep one's settings. A save
// through it that failed, or was killed, renamed the copy over the link: the
// link was gone, and the file it leads to stayed torn.
TEST_F(FileSecurerTest, ASaveThroughALinkKeepsTheLinkAndTheFileItLeadsToIsWholeAfterwards)
{
    const fs::path kept = folder / "kept" / "T.xml";
    const std::string old = "<a>old</a>";
    std::vector<SaveCase> cases = {
        {"a save that works",
         [&]
         {
             save("<a>new</a>",
                  [&]
                  {
                      // The copy holds the bytes of the file, not the link.
                      EXPECT_FALSE(fs::is_symlink(FileSecurer::getCopyPath(target)));
                      EXPECT_EQ(contentOf(FileSecurer::getCopyPath(target)), old);
                  });
             return std::string();
         },
         "", "new"},
    };
    for (SaveCase& unfinished : unfinishedSavesOf(target, fs::canonical(folder.getPath()) / "kept" / "T.xml"))
        cases.push_back(std::move(unfinished));
    for (const SaveCase& c : cases)
    {
        SCOPED_TRACE(c.description);
        fs::remove_all(kept.parent_path());
        fs::create_directories(kept.parent_path());
        writeBytes(kept, old);
        fs::remove(target);
        fs::create_symlink("kept/T.xml", target);

        EXPECT_EQ(c.save(), c.error);

        EXPECT_EQ(loadedXmlValue(target), c.value);
        boost::system::error_code notALink;
        EXPECT_EQ(fs::read_symlink(target, notALink), "kept/T.xml");
        EXPECT_EQ(contentOf(kept), "<a>" + c.value + "</a>");
        EXPECT_FALSE(hasSideFiles());
    }
}

TEST_F(FileSecurerTest, ASaveRefusedByTheFileBehindALinkLeavesTheLinkAndNothingToRepair)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write a read-only file, so the save would not be refused";
    // The file behind the link was never written, yet the copy was renamed
    // over the link; a restore that only wrote back through the link would
    // fail at every load.
    const fs::path kept = folder / "kept" / "T.xml";
    fs::create_directories(kept.parent_path());
    writeBytes(kept, "<a>old</a>");
    fs::permissions(kept, fs::owner_read);
    fs::create_symlink("kept/T.xml", target);
    try
    {
        save("<a>new</a>");
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(error.what(), "Could not write file: " + quotedPath(target) + ": Permission denied");
    }
    boost::system::error_code notALink;
    EXPECT_EQ(fs::read_symlink(target, notALink), "kept/T.xml");
    EXPECT_FALSE(hasSideFiles());
    EXPECT_EQ(loadedXmlValue(target), "old");
}

// The repair removes the side files and the save makes them anew. Whatever
// was put at their names in between was written through: the status file's
// numbers went into the file a link there led to, a FIFO there stalled the
// save.
TEST_F(FileSecurerTest, WhatStandsAtASideFilesNameAfterTheRepairIsNeverWrittenThrough)
{
    const fs::path outside = folder / "outside";
    struct Hindrance
    {
        const char* description;
        std::function<void(const fs::path&)> place;
        const char* standing;
    };
    const Hindrance hindrances[] = {
        {"a link into another folder", [&](const fs::path& at) { fs::create_symlink(outside / "victim", at); },
         "a symbolic link"},
        {"a link that leads nowhere", [&](const fs::path& at) { fs::create_symlink(outside / "missing", at); },
         "a symbolic link"},
        {"a FIFO", [](const fs::path& at) { mkfifo(at.c_str(), 0600); }, "a FIFO"},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }, "a folder"},
    };
    struct SideFile
    {
        fs::path path;
        std::string failure;
    };
    const SideFile sideFiles[] = {
        {FileSecurer::getStatusPath(target), "FileSecurer: could not record the writing status: "},
        {FileSecurer::getCopyPath(target), "FileSecurer: could not copy the file before writing: "},
    };
    for (const SideFile& sideFile : sideFiles)
    {
        for (const Hindrance& hindrance : hindrances)
        {
            SCOPED_TRACE(sideFile.path.filename().string() + ", " + hindrance.description);
            fs::remove_all(outside);
            fs::create_directory(outside);
            writeBytes(outside / "victim", "victim");
            writeBytes(target, "old");
            // A finished rewrite whose side files were left: the repair removes both.
            fs::remove_all(FileSecurer::getCopyPath(target));
            fs::remove_all(FileSecurer::getStatusPath(target));
            writeBytes(FileSecurer::getCopyPath(target), "old");
            writeBytes(FileSecurer::getStatusPath(target), statusBytes({1, 2, 3}));

            const std::string outcome = textFromChild(
                [&]
                {
                    bool placed = false;
                    RemovalRecorder recorder(
                        [&](const fs::path& removed)
                        {
                            if (removed == sideFile.path && !placed)
                                hindrance.place(sideFile.path);
                            placed = placed || removed == sideFile.path;
                        });
                    save("new");
                    return std::string("saved");
                });

            EXPECT_EQ(outcome, "exception: " + sideFile.failure + quotedPath(target) + ": " +
                                   quotedPath(sideFile.path) + ": " + hindrance.standing + " stands at its name");
            EXPECT_EQ(contentOf(target), "old");
            EXPECT_EQ(contentOf(outside / "victim"), "victim");
            EXPECT_FALSE(fs::exists(outside / "missing"));
            EXPECT_FALSE(hasSideFiles());
        }
    }
}

// A FIFO waits for a writer and a device never ends: neither at the file's
// name nor at a side file's may stall a load or a save. Recovery runs at
// every load, so a FIFO at controls.xml._st_ stopped the game's start.
TEST_F(FileSecurerTest, FifosAndDevicesAtTheNamesOfTheFileOrItsSideFilesStallNothing)
{
    const fs::path status = FileSecurer::getStatusPath(target);
    const fs::path copy = FileSecurer::getCopyPath(target);
    const std::string notRegular = "Not a regular file: " + quotedPath(target);
    const auto notWritten = [&](const std::string& standing)
    { return "exception: Could not write file: " + quotedPath(target) + ": " + standing + " stands at its name"; };
    struct Case
    {
        const char* description;
        std::function<void()> place;
        std::string loaded; // what a load finds, or its error
        std::string saved;  // the save's error, "" when it goes on
    };
    const Case cases[] = {
        {"a FIFO at the file's name",
         [&]
         {
             fs::remove(target);
             mkfifo(target.c_str(), 0600);
         },
         notRegular, notWritten("a FIFO")},
        {"a link to /dev/zero at the file's name",
         [&]
         {
             fs::remove(target);
             fs::create_symlink("/dev/zero", target);
         },
         notRegular, notWritten("a symbolic link to a device")},
        // A status that is no regular file names no step of a rewrite: the
        // copy beside it is a stray one and the file stays.
        {"a FIFO at the status file's name beside a copy",
         [&]
         {
             writeBytes(copy, "<a>copy</a>");
             mkfifo(status.c_str(), 0600);
         },
         "old", ""},
        {"a link to /dev/zero at the status file's name beside a copy",
         [&]
         {
             writeBytes(copy, "<a>copy</a>");
             fs::create_symlink("/dev/zero", status);
         },
         "old", ""},
        {"a FIFO at the copy's name while the file was rewritten",
         [&]
         {
             writeBytes(status, statusBytes({1, 2}));
             mkfifo(copy.c_str(), 0600);
         },
         "old", ""},
        {"a link to /dev/zero at the copy's name while the file was rewritten",
         [&]
         {
             writeBytes(status, statusBytes({1, 2}));
             fs::create_symlink("/dev/zero", copy);
         },
         "old", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        const auto setUp = [&]
        {
            fs::remove(target);
            fs::remove(status);
            fs::remove(copy);
            writeBytes(target, "<a>old</a>");
            c.place();
        };
        setUp();
        EXPECT_EQ(textFromChild([&] { return loadedXmlValue(target); }), c.loaded);
        const fs::file_type placedType = fs::symlink_status(target).type();
        EXPECT_FALSE(hasSideFiles());

        setUp();
        EXPECT_EQ(textFromChild(
                      [&]
                      {
                          saveXmlFile(xmlHolding("new"), target);
                          return std::string();
                      }),
                  c.saved);
        if (c.saved.empty())
            EXPECT_EQ(textFromChild([&] { return loadedXmlValue(target); }), "new");
        else
            EXPECT_EQ(fs::symlink_status(target).type(), placedType) << "the refused save left the entry as it was";
        EXPECT_FALSE(hasSideFiles());
    }
}

TEST_F(FileSecurerTest, AFifoPutAtTheFilesNameWhileItIsCopiedIsNeitherOpenedNorKept)
{
    writeBytes(target, "old");
    const fs::path flushedCopy = fs::canonical(folder.getPath()) / FileSecurer::getCopyPath(target).filename();
    const std::string outcome = textFromChild(
        [&]
        {
            FsyncRecorder recorder(
                [&](const fs::path& flushed)
                {
                    if (flushed == flushedCopy && !fs::is_other(target))
                    {
                        fs::remove(target);
                        mkfifo(target.c_str(), 0600);
                    }
                    return true;
                });
            save("new");
            return std::string("saved");
        });
    EXPECT_EQ(outcome, "exception: Could not write file: " + quotedPath(target) + ": not a regular file");
    // The failed save puts the old content back in the FIFO's place.
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_FALSE(hasSideFiles());
}

// Copies are only ever made as regular files. A link at a copy's name was
// renamed over the file, which then led out of the folder, and the next save
// wrote there.
TEST_F(FileSecurerTest, ACopyThatIsNoRegularFileIsNeitherReadNorPutInTheFilesPlace)
{
    const fs::path victim = folder / "outside" / "victim";
    const fs::path copy = FileSecurer::getCopyPath(target);
    struct Case
    {
        const char* description;
        std::optional<std::string> target;
        std::string link;
        std::optional<std::string> status;
    };
    const Case cases[] = {
        {"a link into another folder while the file was rewritten", "old", victim.string(), statusBytes({1, 2})},
        {"a link that leads nowhere while the file was rewritten", "old", "missing", statusBytes({1, 2})},
        {"a link beside no status and no file", std::nullopt, victim.string(), std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        fs::remove_all(victim.parent_path());
        fs::create_directories(victim.parent_path());
        writeBytes(victim, "victim");
        fs::remove(target);
        if (c.target)
            writeBytes(target, *c.target);
        fs::create_symlink(c.link, copy);
        if (c.status)
            writeBytes(FileSecurer::getStatusPath(target), *c.status);
        {
            LogCapture caseLog(folder / "case.log");
            FileSecurer::beginWrite(target, false);
            EXPECT_THAT(
                caseLog.lines(),
                ElementsAre("FileSecurer: the copy is not a regular file and is not restored: " + quotedPath(copy)));
        }
        fs::remove(folder / "case.log");
        EXPECT_EQ(contentOf(target), c.target);
        EXPECT_FALSE(fs::is_symlink(target));
        EXPECT_FALSE(hasSideFiles());
        save("new");
        EXPECT_EQ(contentOf(target), "new");
        EXPECT_EQ(contentOf(victim), "victim");
    }
}

namespace
{

// What a load finds: the element's content, "missing" when there is no
// file, or the load's error.
std::string xmlValueOrMissing(const fs::path& path)
{
    try
    {
        boost::property_tree::ptree tree;
        if (loadXmlFile(tree, path) == 1)
            return "missing";
        return tree.get<std::string>("a", "");
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
}

} // namespace

// A first save wrote the file at its name. Cut short, it left a torn file
// there, which loads read as the player's: at the target's own name it
// stayed, behind a link it stayed after a failure, and after a kill the
// repair removed the file at the link's end, also a whole one.
TEST_F(FileSecurerTest, AFirstSaveCutShortLeavesNoFileAtItsNameAndOneKilledAfterItsRenameAWholeOne)
{
    const std::string writeError = "exception: Could not write file: " + quotedPath(target) + ": File too large";
    const std::string flushError = "FileSecurer: could not flush the written file to disk: " + quotedPath(target);
    struct Place
    {
        const char* description;
        std::string file; // below the folder
    };
    const Place places[] = {{"at its own name", "T.xml"}, {"through a link into another folder", "kept/T.xml"}};
    for (const Place& place : places)
    {
        const fs::path file = folder / place.file;
        // As the flushes see them.
        const fs::path realFile = fs::canonical(folder.getPath()) / place.file;
        const fs::path realNewFile = realFile.string() + "._new_0";
        const SaveCase cases[] = {
            {"a writer that throws half-way", [&] { return errorOfASaveWhoseWriterThrows(target); }, "writer failed",
             "missing"},
            {"a write error", [&] { return errorOfASaveBeyondTheFileSizeLimit(target); }, writeError, "missing"},
            {"a flush of the new file that fails", [&] { return errorOfASaveWhoseFlushFails(target, realNewFile); },
             flushError, "missing"},
            {"a kill while writing", [&] { return errorOfASaveKilledWhileWriting(target); }, "", "missing"},
            {"a kill once the file has its name",
             [&] { return errorOfASaveKilledOnceTheFileHasItsName(target, realFile); }, "", "new"},
        };
        for (const SaveCase& c : cases)
        {
            SCOPED_TRACE(std::string(place.description) + ", " + c.description);
            fs::remove_all(folder / "kept");
            fs::remove(target);
            if (file != target)
            {
                fs::create_directories(file.parent_path());
                fs::create_symlink(place.file, target);
            }

            EXPECT_EQ(c.save(), c.error);
            if (c.value == "missing")
                EXPECT_FALSE(fs::exists(file)) << "a torn file at its name";

            EXPECT_EQ(xmlValueOrMissing(target), c.value);
            EXPECT_EQ(fs::is_symlink(target), file != target);
            EXPECT_THAT(sideFilesOf(target), IsEmpty());
            EXPECT_THAT(sideFilesOf(file), IsEmpty());
        }
    }
}

// Two settings folders whose files are links to one shared file that did
// not exist yet. The first save through one link was killed, the other
// saved the shared file whole, and the first folder's next load took that
// file for the torn one its save had made and removed it.
TEST_F(FileSecurerTest, TheRepairOfAKilledFirstSaveKeepsTheFileThatAnotherFolderSavedSince)
{
    const fs::path shared = folder / "shared" / "T.xml";
    const fs::path first = folder / "first" / "T.xml";
    const fs::path second = folder / "second" / "T.xml";
    for (const fs::path& link : {first, second})
    {
        fs::create_directories(link.parent_path());
        fs::create_symlink("../shared/T.xml", link);
    }
    fs::create_directories(shared.parent_path());

    EXPECT_EQ(errorOfASaveKilledWhileWriting(first), "");
    saveXmlFile(xmlHolding("second"), second);
    const std::optional<std::string> savedBySecond = contentOf(shared);

    EXPECT_EQ(xmlValueOrMissing(first), "second");
    EXPECT_EQ(contentOf(shared), savedBySecond);
    for (const fs::path& file : {first, second, shared})
    {
        SCOPED_TRACE(file.string());
        EXPECT_THAT(sideFilesOf(file), IsEmpty());
    }
    EXPECT_EQ(fs::read_symlink(first), "../shared/T.xml");
}

// A status without its copy says nothing about the file: a copy deleted by
// hand, a status left from before a link was made, an older build's first
// save (1 2), or a first save whose new file took its name before a kill
// (1 4 0). Status 2 without a copy beside a link removed the file the link
// leads to: the player's settings.
TEST_F(FileSecurerTest, AStatusWithoutItsCopyLeavesTheFileWhereverItLies)
{
    const fs::path kept = folder / "kept" / "T.xml";
    const std::string whole = "<a>whole</a>";
    struct Place
    {
        const char* description;
        std::function<void()> place;
        fs::path file;
        fs::file_type atTarget;
    };
    const Place places[] = {
        {"at its own name", [] {}, target, fs::regular_file},
        {"through a link", [&] { fs::create_symlink("kept/T.xml", target); }, kept, fs::symlink_file},
        {"through a link to a link",
         [&]
         {
             fs::create_symlink("T.xml", folder / "kept" / "inner");
             fs::create_symlink("kept/inner", target);
         },
         kept, fs::symlink_file},
        {"under a second name", [&] { fs::create_hard_link(kept, target); }, kept, fs::regular_file},
    };
    for (const Place& place : places)
    {
        for (const std::string& status : {statusBytes({1, 2}), statusBytes({1, 4, 0})})
        {
            SCOPED_TRACE(std::string(place.description) + ", status " + testing::PrintToString(status));
            fs::remove_all(kept.parent_path());
            fs::create_directories(kept.parent_path());
            fs::remove(target);
            writeBytes(place.file, whole);
            place.place();
            writeBytes(FileSecurer::getStatusPath(target), status);
            {
                LogCapture caseLog(folder / "case.log");
                FileSecurer::recover(target);
                EXPECT_THAT(caseLog.lines(), IsEmpty());
            }
            fs::remove(folder / "case.log");
            EXPECT_EQ(contentOf(place.file), whole);
            EXPECT_EQ(fs::symlink_status(target).type(), place.atTarget);
            EXPECT_THAT(sideFilesOf(target), IsEmpty());
        }
    }
}

// A first save's new file goes at the next repair while it is a regular
// file of one name: the one its status names, silently, and any other of
// that name beside the file's place with a line, since no status names it
// any more (another start's repair took it, or it was removed by hand).
// Such files piled up until a first save found no free name. Whatever else
// stands there (a second name of someone else's file included), or bears
// another name, stays, and so does the file itself. Each case has a folder
// of its own: a folder is listed for such files once per process.
TEST_F(FileSecurerTest, TheRepairOfAFirstSaveRemovesItsNewFilesAndNothingElse)
{
    struct Case
    {
        const char* description;
        std::optional<std::string> status;
        // Entries by their suffix: a content, "link", "folder", "fifo" or
        // "hard link" (a second name of a file outside).
        std::map<std::string, std::string> before;
        std::vector<std::string> left;
        std::vector<std::string> logged; // suffixes of the files removed with a line
    };
    const std::map<std::string, std::string> notNewFiles = {
        {"._new_0", "link"}, {"._new_1", "folder"}, {"._new_2", "fifo"},  {"._new_3", "hard link"},
        {"._new_01", "x"},   {"._new_1000", "x"},   {"._new_", "x"},      {"._new_x", "x"},
        {"._new_1._sec_", "x"},
    };
    const Case cases[] = {
        {"the new file named, and one no status names", statusBytes({1, 4, 1}),
         {{"._new_0", "other"}, {"._new_1", "<a>ne"}}, {}, {"._new_0"}},
        {"a number torn before its file was made", statusBytes({1, 4}) + std::string("\x00\x00", 2),
         {{"._new_0", "other"}}, {}, {"._new_0"}},
        {"a save that was finished", statusBytes({1, 4, 0, 3}), {{"._new_0", "other"}}, {}, {"._new_0"}},
        {"no status at all", std::nullopt, {{"._new_0", "a"}, {"._new_3", "b"}, {"._new_999", "c"}}, {},
         {"._new_0", "._new_3", "._new_999"}},
        {"the named new file is a second name of another file", statusBytes({1, 4, 2}),
         {{"._new_2", "hard link"}}, {"T.xml._new_2"}, {}},
        {"what is no first save's new file", std::nullopt, notNewFiles,
         {"T.xml._new_0", "T.xml._new_1", "T.xml._new_2", "T.xml._new_3", "T.xml._new_01", "T.xml._new_1000",
          "T.xml._new_", "T.xml._new_x", "T.xml._new_1._sec_"},
         {}},
    };
    int number = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        const fs::path own = folder / std::to_string(number++);
        fs::create_directory(own);
        const fs::path file = own / "T.xml";
        const fs::path outside = own / "outside";
        writeBytes(outside, "someone else's");
        writeBytes(own / "U.xml._new_0", "another file's");
        writeBytes(file, "whole");
        if (c.status)
            writeBytes(FileSecurer::getStatusPath(file), *c.status);
        for (const auto& [suffix, content] : c.before)
        {
            const fs::path entry = file.string() + suffix;
            if (content == "link")
                fs::create_symlink("outside", entry);
            else if (content == "folder")
                fs::create_directory(entry);
            else if (content == "fifo")
                ASSERT_EQ(mkfifo(entry.c_str(), 0600), 0);
            else if (content == "hard link")
                fs::create_hard_link(outside, entry);
            else
                writeBytes(entry, content);
        }
        const std::size_t linesBefore = log.lines().size();

        FileSecurer::recover(file);

        EXPECT_THAT(sideFilesOf(file), testing::UnorderedElementsAreArray(c.left));
        EXPECT_EQ(contentOf(file), "whole");
        EXPECT_EQ(contentOf(outside), "someone else's");
        EXPECT_EQ(contentOf(own / "U.xml._new_0"), "another file's");
        std::vector<std::string> expectedLines;
        for (const std::string& suffix : c.logged)
            expectedLines.push_back("FileSecurer: a first save's new file that no status names is removed: " +
                                    quotedPath(file.string() + suffix));
        const std::vector<std::string> lines = log.lines();
        EXPECT_THAT(std::vector<std::string>(lines.begin() + std::ptrdiff_t(linesBefore), lines.end()),
                    testing::UnorderedElementsAreArray(expectedLines));
    }
}

// Loading each file of a folder looked through the whole folder for the new
// files that no status names, so loading every file of it cost the square
// of its size: the folder is listed once, and each file's leftovers still go
// at its load.
TEST_F(FileSecurerTest, LoadingEveryFileOfAFolderListsItOnce)
{
    const fs::path ships = folder / "ships";
    fs::create_directory(ships);
    constexpr int files = 20;
    for (int file = 0; file < files; ++file)
        writeBytes(ships / ("ship" + std::to_string(file) + ".xml"), "<ship><item/></ship>");
    writeBytes(ships / "ship7.xml._new_1", "<sh");
    writeBytes(ships / "ship12.xml._new_0", "<ship><it");
    const ListingRecorder listings;

    for (int file = 0; file < files; ++file)
    {
        boost::property_tree::ptree tree;
        EXPECT_EQ(loadXmlFile(tree, ships / ("ship" + std::to_string(file) + ".xml")), 0);
    }

    EXPECT_EQ(listings.listingsOf(ships), 1);
    EXPECT_FALSE(fs::exists(ships / "ship7.xml._new_1"));
    EXPECT_FALSE(fs::exists(ships / "ship12.xml._new_0"));
    std::vector<std::string> repairLines;
    for (const std::string& line : log.lines())
        if (line.starts_with("FileSecurer: "))
            repairLines.push_back(line);
    const std::string removed = "FileSecurer: a first save's new file that no status names is removed: ";
    EXPECT_THAT(repairLines, testing::UnorderedElementsAre(removed + quotedPath(ships / "ship7.xml._new_1"),
                                                           removed + quotedPath(ships / "ship12.xml._new_0")));
}

// Through a link the new files lie beside the place the file takes, the
// link's end: there they are removed, and beside the link nothing is.
TEST_F(FileSecurerTest, TheNewFilesThatNoStatusNamesGoBesideTheEndOfALink)
{
    const fs::path share = folder / "share";
    fs::create_directory(share);
    fs::create_symlink(share / "T.xml", target);
    writeBytes(share / "T.xml._new_4", "left by another start");
    writeBytes(folder / "T.xml._new_5", "beside the link");

    EXPECT_FALSE(existsAfterRepair(target));

    EXPECT_FALSE(fs::exists(share / "T.xml._new_4"));
    EXPECT_EQ(contentOf(folder / "T.xml._new_5"), "beside the link");
    EXPECT_TRUE(fs::is_symlink(target));
    save("new");
    EXPECT_EQ(contentOf(share / "T.xml"), "new");
}

// The name a first save found free for its new file was taken before the
// file was made: the error blamed the target, where a file may well be
// written, as though the entry stood there.
TEST_F(FileSecurerTest, ANewFilesNameTakenBeforeItWasMadeIsWhatTheErrorNames)
{
    struct Case
    {
        const char* entry;
        std::function<void(const fs::path&)> take;
    };
    const Case cases[] = {
        {"a file", [](const fs::path& name) { writeBytes(name, "another save's"); }},
        {"a symbolic link", [](const fs::path& name) { fs::create_symlink("elsewhere", name); }},
        {"a folder", [](const fs::path& name) { fs::create_directory(name); }},
    };
    const fs::path newFile = folder / "T.xml._new_0";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        fs::remove_all(newFile);
        // Taken once status 4 names the number the search found free.
        FsyncRecorder recorder(
            [&](const fs::path& flushed)
            {
                const bool numbered = contentOf(FileSecurer::getStatusPath(target)) == statusBytes({1, 4, 0});
                if (flushed.filename() == "T.xml._st_" && numbered && !fs::exists(fs::symlink_status(newFile)))
                    c.take(newFile);
                return true;
            });
        try
        {
            save("new");
            ADD_FAILURE() << "no error";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(error.what(), "Could not write file: " + quotedPath(target) + ": " + quotedPath(newFile) + ": " +
                                        c.entry + " stands at its name");
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
        EXPECT_FALSE(fs::exists(FileSecurer::getStatusPath(target)));
        // It is not this save's: a regular file there is a leftover to the
        // repair of a later start, which lists the folder anew.
        EXPECT_TRUE(fs::exists(fs::symlink_status(newFile)));
    }
}

// A first save's status that went while it wrote leaves its new file
// nameless: the save wrote nothing the player would find, yet it ended as
// one that had.
TEST_F(FileSecurerTest, AFirstSaveThatLostItsStatusFails)
{
    try
    {
        save("new", [&] { fs::remove(FileSecurer::getStatusPath(target)); });
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(error.what(), "FileSecurer: the written file is not in its place: " + quotedPath(target));
    }
    EXPECT_FALSE(fs::exists(target));
}

// A second start on the same folder loaded the file while a save wrote it,
// and its repair took the save's status: it put the copy back over the name
// (or into the file itself, where a link leads to it) or removed a first
// save's new file. Whenever a file stood at the name afterwards (the copy,
// or that start's own save), the save ended as one that had landed, and
// its caller logged nothing. Where the other start's save had begun, the
// save even took that start's status for its own: it renamed the other's
// half-written new file into place, or dropped the copy of the other's
// rewrite.
TEST_F(FileSecurerTest, ASaveWhoseFileAnotherStartRepairedMeanwhileFails)
{
    const fs::path kept = folder / "kept" / "T.xml";
    // What the other start does, in a process of its own.
    const std::function<void()> loads = [&] { textFromChild([&] { return loadedXmlValue(target); }); };
    const std::function<void()> loadsAndSavesItsOwn = [&]
    {
        textFromChild(
            [&]
            {
                loadedXmlValue(target);
                saveXmlFile(xmlHolding("other"), target);
                return std::string();
            });
    };
    const std::function<void()> beginsASaveOfItsOwn = [&] { errorOfASaveKilledWhileWriting(target); };
    const std::function<void()> noFile = [] {};
    const std::function<void()> oldFile = [&] { writeBytes(target, "<a>old</a>"); };
    const std::function<void()> oldFileBehindALink = [&]
    {
        writeBytes(kept, "<a>old</a>");
        fs::create_symlink("kept/T.xml", target);
    };
    struct Case
    {
        const char* description;
        std::function<void()> before;
        std::function<void()> otherStart;
        std::string value; // as a load finds it afterwards
    };
    const Case cases[] = {
        {"a rewrite, the other start loads it", oldFile, loads, "old"},
        {"a rewrite, the other start loads it and saves its own", oldFile, loadsAndSavesItsOwn, "other"},
        // This save's end repairs the other's, whose status it finds.
        {"a rewrite, the other start begins a save of its own", oldFile, beginsASaveOfItsOwn, "old"},
        {"a first save, the other start loads it", noFile, loads, "missing"},
        {"a first save, the other start loads it and saves its own", noFile, loadsAndSavesItsOwn, "other"},
        {"a first save, the other start begins a save of its own", noFile, beginsASaveOfItsOwn, "missing"},
        // The copy went back into the file itself, and this save's last
        // bytes over it: torn, which no save may leave unreported.
        {"a rewrite through a link, the other start loads it", oldFileBehindALink, loads, "olw"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        fs::remove_all(kept.parent_path());
        fs::create_directories(kept.parent_path());
        fs::remove(target);
        c.before();
        const bool throughALink = fs::is_symlink(target);

        const std::string error = errorOf<std::runtime_error>(
            [&]
            {
                writeFileSecurely(target, std::ios::binary,
                                  [&](std::ostream& file)
                                  {
                                      file << "<a>ne" << std::flush;
                                      c.otherStart();
                                      file << "w</a>";
                                  });
            });

        EXPECT_EQ(error, "FileSecurer: the written file is not in its place: " + quotedPath(target));
        EXPECT_EQ(xmlValueOrMissing(target), c.value);
        EXPECT_EQ(fs::is_symlink(target), throughALink);
        EXPECT_THAT(sideFilesOf(target), IsEmpty());
        EXPECT_THAT(sideFilesOf(kept), IsEmpty());
    }
}

// A save through a link was killed, and the next start found the link's end
// missing (a drive or share not mounted yet). The copy was renamed over the
// link: the link was gone, the old bytes were served from a new local file,
// and the file at the link's end stayed torn and unused when it came back.
// A stray copy beside a link that leads nowhere was renamed over it alike.
TEST_F(FileSecurerTest, ARestoreThroughALinkWhoseEndCannotBeReachedWaitsForIt)
{
    const fs::path share = folder / "share";
    const fs::path kept = share / "T.xml";
    const fs::path copy = FileSecurer::getCopyPath(target);
    const fs::path status = FileSecurer::getStatusPath(target);
    const std::string waitingLine =
        "FileSecurer: the file behind the link cannot be reached, its restore waits: " + quotedPath(target);
    struct Case
    {
        const char* description;
        std::function<void()> leaveSideFiles;
        std::string loadedOnceBack;
    };
    const Case cases[] = {
        {"a kill while the file was rewritten",
         [&] { EXPECT_EQ(errorOfASaveKilledWhileWriting(target), ""); }, "old"},
        {"a stray copy", [&] { writeBytes(copy, "<a>stray</a>"); }, "old"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        fs::remove_all(folder / "unmounted");
        fs::remove_all(share);
        fs::remove(target);
        fs::create_directories(share);
        writeBytes(kept, "<a>old</a>");
        fs::create_symlink("share/T.xml", target);
        c.leaveSideFiles();
        const std::optional<std::string> copyBytes = contentOf(copy);
        const std::optional<std::string> statusLeft = contentOf(status);
        fs::rename(share, folder / "unmounted");

        {
            LogCapture caseLog(folder / "case.log");
            EXPECT_EQ(xmlValueOrMissing(target), "missing");
            EXPECT_THAT(caseLog.lines(), ElementsAre("Loading xml file: " + quotedPath(target), waitingLine,
                                                     "Xml file not found: " + quotedPath(target)));
        }
        fs::remove(folder / "case.log");
        try
        {
            saveXmlFile(xmlHolding("new"), target);
            ADD_FAILURE() << "no error";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(error.what(),
                      "FileSecurer: not written while its restore waits for the file behind the link: " +
                          quotedPath(target));
        }
        EXPECT_EQ(fs::read_symlink(target), "share/T.xml");
        EXPECT_EQ(contentOf(copy), copyBytes);
        EXPECT_EQ(contentOf(status), statusLeft);

        fs::rename(folder / "unmounted", share);
        EXPECT_EQ(xmlValueOrMissing(target), c.loadedOnceBack);
        EXPECT_EQ(fs::read_symlink(target), "share/T.xml");
        EXPECT_EQ(contentOf(kept), "<a>old</a>");
        EXPECT_FALSE(hasSideFiles());
        EXPECT_THAT(sideFilesOf(kept), IsEmpty());
    }
}

// One file under two names (a hard link). A failed save of one name was
// restored by renaming the copy over it, which parted the names: the other
// kept the torn bytes.
TEST_F(FileSecurerTest, AFailedSaveOfAFileWithASecondNameRestoresItUnderBothNames)
{
    const fs::path second = folder / "kept" / "T.xml";
    const std::string old = "<a>old</a>";
    std::vector<SaveCase> cases = {
        {"a save that works",
         [&]
         {
             saveXmlFile(xmlHolding("new"), target);
             return std::string();
         },
         "", "new"},
    };
    for (SaveCase& unfinished : unfinishedSavesOf(target, fs::canonical(folder.getPath()) / target.filename()))
        cases.push_back(std::move(unfinished));
    for (const SaveCase& c : cases)
    {
        SCOPED_TRACE(c.description);
        fs::remove_all(second.parent_path());
        fs::create_directories(second.parent_path());
        fs::remove(target);
        writeBytes(target, old);
        fs::create_hard_link(target, second);

        EXPECT_EQ(c.save(), c.error);

        EXPECT_EQ(loadedXmlValue(target), c.value);
        EXPECT_EQ(fs::hard_link_count(target), 2u) << "both names lead to one file";
        EXPECT_EQ(contentOf(second), contentOf(target));
        EXPECT_FALSE(hasSideFiles());
    }
}

// A restore written back into the file leaves the copy until status 3 marks
// it as spent. One that removed the copy first left, when killed right after,
// status 2 without a copy, which beside a link tells of a first save that
// made the file: the next access removed the restored file. Where status 3
// cannot be appended, the status file goes before the copy.
TEST_F(FileSecurerTest, AKillRightAfterARestoreInPlaceRemovedTheCopyLeavesTheFileWhole)
{
    const fs::path kept = folder / "kept" / "T.xml";
    const fs::path copy = FileSecurer::getCopyPath(target);
    const fs::path status = FileSecurer::getStatusPath(target);
    const std::string noStatusFile = "no status file";
    struct Case
    {
        const char* description;
        std::function<void()> place;
        rlim_t fileSizeLimit;
        std::string statusWhenTheCopyGoes;
    };
    const rlim_t noLimit = RLIM_INFINITY;
    const Case cases[] = {
        {"through a link", [&] { fs::create_symlink("kept/T.xml", target); }, noLimit, statusBytes({1, 2, 3})},
        {"under a second name", [&] { fs::create_hard_link(kept, target); }, noLimit, statusBytes({1, 2, 3})},
        {"through a link, status 3 beyond the file size limit", [&] { fs::create_symlink("kept/T.xml", target); },
         statusBytes({1, 2}).size(), noStatusFile},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        fs::remove_all(kept.parent_path());
        fs::create_directories(kept.parent_path());
        fs::remove(target);
        writeBytes(kept, "torn");
        c.place();
        writeBytes(copy, "old");
        writeBytes(status, statusBytes({1, 2}));

        const std::string statusWhenTheCopyWent = textFromChild(
            [&]
            {
                limitFileSize(c.fileSizeLimit);
                std::string seen = "the copy stayed";
                bool copyWent = false;
                RemovalRecorder recorder(
                    [&](const fs::path& removed)
                    {
                        if (removed != copy || copyWent)
                            return;
                        copyWent = true;
                        seen = contentOf(status).value_or(noStatusFile);
                    });
                FileSecurer::recover(target);
                return seen;
            });
        EXPECT_EQ(statusWhenTheCopyWent, c.statusWhenTheCopyGoes);
        EXPECT_EQ(contentOf(kept), "old");

        // What a kill right after the copy went leaves.
        if (statusWhenTheCopyWent != noStatusFile)
            writeBytes(status, statusWhenTheCopyWent);
        FileSecurer::recover(target);
        EXPECT_EQ(contentOf(kept), "old");
        EXPECT_FALSE(hasSideFiles());
    }
}
