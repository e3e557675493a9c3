#include "ChildProcess.h"
#include "FsyncRecorder.h"
#include "LogCapture.h"
#include "Persistence/CheckedInputFile.h"
#include "Persistence/Chunk.h"
#include "Persistence/DataBase.h"
#include "Persistence/FileSecurer.h"
#include "Persistence/SecureFileAccess.h"
#include "Persistence/XmlFiles.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <boost/filesystem/operations.hpp>
#include <boost/property_tree/ptree.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = boost::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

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
    bool hasSideFiles() const
    {
        const std::string name = target.filename().string();
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.getPath()))
        {
            const std::string other = entry.path().filename().string();
            if (other != name && other.rfind(name, 0) == 0)
                return true;
        }
        return false;
    }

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

TEST_F(FileSecurerTest, SavingANewFileRecordsOneTwoAndLeavesNoSideFile)
{
    save("new",
         [&]
         {
             EXPECT_EQ(contentOf(FileSecurer::getStatusPath(target)), statusBytes({1, 2}));
             EXPECT_FALSE(fs::exists(FileSecurer::getCopyPath(target)));
         });
    EXPECT_EQ(contentOf(target), "new");
    EXPECT_FALSE(hasSideFiles());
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
    };
    for (const Case& c : cases)
    {
        writeBytes(FileSecurer::getStatusPath(target), c.bytes);
        EXPECT_EQ(FileSecurer::readStatus(target), c.status) << testing::PrintToString(c.bytes);
    }
    fs::remove(FileSecurer::getStatusPath(target));
    EXPECT_EQ(FileSecurer::readStatus(target), 0);

    FileSecurer::writeStatus(target, 1);
    FileSecurer::writeStatus(target, -2);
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

// A first save killed before its file existed leaves only its status file.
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
        for (const std::string& status : {statusBytes({1}), statusBytes({1, 2})})
        {
            SCOPED_TRACE(std::string(loader.name) + " after status " + std::to_string(status.size() / 4));
            writeBytes(FileSecurer::getStatusPath(target), status);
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
        {"a first save killed while writing", {{"autosave2.xml._st_", statusBytes({1, 2})}}, {}},
        {"a rewrite whose file is gone", // the copy is all there is
         {{"ship3.xml._sec_", plan}, {"ship3.xml._st_", statusBytes({1, 2})}},
         {{"ship3.xml", plan}}},
        {"a copy without a status", {{"ship4.xml._sec_", plan}}, {{"ship4.xml", plan}}},
        {"side files beside their file wait for its load",
         {{"ship5.xml", "new"}, {"ship5.xml._sec_", plan}, {"ship5.xml._st_", statusBytes({1, 2})}},
         {{"ship5.xml", "new"}, {"ship5.xml._sec_", plan}, {"ship5.xml._st_", statusBytes({1, 2})}}},
        {"names that only look alike",
         {{"._st_", "x"}, {"notes._st_.txt", "y"}},
         {{"._st_", "x"}, {"notes._st_.txt", "y"}}},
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
        EXPECT_EQ(error.what(), "FileSecurer: could not record the writing status: " + quotedPath(target));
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
        {"a link to itself", "T.xml", "Too many levels of symbolic links"},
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

TEST_F(FileSecurerTest, ASaveWhoseDataCannotReachTheDiskFailsAndKeepsTheOldFile)
{
    writeBytes(target, "old");
    const fs::path flushedTarget = fs::canonical(folder.getPath()) / target.filename();
    bool failed = false;
    FsyncRecorder recorder(
        [&](const fs::path& flushed)
        {
            const bool fails = !failed && flushed == flushedTarget;
            failed = failed || fails;
            return !fails;
        });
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
                    error.what() == "FileSecurer: could not copy the file before writing: " + quotedPath(target);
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
