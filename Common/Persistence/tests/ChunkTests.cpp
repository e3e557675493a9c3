/*
 * Pins down the chunk record format and how a tree of records is written, read and saved. A record
 * is a 12-byte header of id, size and data length, low byte first, then the data, then the
 * children; its size covers all of these. Helpers turn chunks into bytes and bytes into streams,
 * so the format tests compare with hand-written records in memory, while the file tests use a
 * temporary folder and a captured log.
 */
#include "ChildProcess.h"
#include "LogCapture.h"
#include "Persistence/Chunk.h"
#include "Persistence/FileSecurer.h"
#include "Persistence/ValueEncoding.h"
#include "StreamTesting.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <boost/filesystem/operations.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = boost::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

std::vector<uint8_t> bytesOf(const Chunk& chunk)
{
    std::ostringstream out;
    chunk.write(out);
    const std::string text = out.str();
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::istringstream inputOf(const std::vector<uint8_t>& bytes)
{
    return std::istringstream(std::string(bytes.begin(), bytes.end()));
}

// The text goes in through the constructor because data appended later is not counted in the size.
std::unique_ptr<Chunk> makeChunk(int32_t id, const std::string& text)
{
    return std::make_unique<Chunk>(id, streamOf(std::vector<uint8_t>(text.begin(), text.end())));
}

// Root 1 with "R"; its children: 2 with "xy" and a child 3 of its own, then -1.
std::unique_ptr<Chunk> makeNestedTree()
{
    // Built from the bottom up: addChild counts the size a child has at that moment, so the
    // grandchild must be in place before the root can reach 51.
    auto second = makeChunk(2, "xy");
    second->addChild(std::make_unique<Chunk>(3));
    auto root = makeChunk(1, "R");
    root->addChild(std::move(second));
    root->addChild(std::make_unique<Chunk>(-1));
    return root;
}

const std::vector<uint8_t> nestedTreeBytes = {
    0x01, 0x00, 0x00, 0x00, 0x33, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 'R',      // root: 13 + 26 + 12 = 51
    0x02, 0x00, 0x00, 0x00, 0x1A, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 'x', 'y', // 14 + 12 = 26
    0x03, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,           // grandchild
    0xFF, 0xFF, 0xFF, 0xFF, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,           // second child
};

std::string dataOf(const Chunk& chunk)
{
    const std::vector<char>& buffer = chunk.getData().getBuffer();
    return std::string(buffer.begin(), buffer.end());
}

// A record header: id, size, data length.
std::vector<uint8_t> header(uint8_t id, uint8_t size, uint8_t length)
{
    return {id, 0, 0, 0, size, 0, 0, 0, length, 0, 0, 0};
}

std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string readError(const std::vector<uint8_t>& bytes)
{
    std::istringstream in = inputOf(bytes);
    Chunk chunk(0);
    return accessErrorOf([&] { chunk.read(in); });
}

class ChunkFileTest : public ::testing::Test
{
protected:
    TemporaryFolder folder;
    // The log lies in the folder, so it is declared after it and destroyed before it.
    LogCapture log{folder / "test.log"};
    fs::path path = folder / "tree.chunk";
};

} // namespace

TEST(Chunk, IsWrittenAsIdSizeLengthDataAndChildren)
{
    EXPECT_THAT(bytesOf(*makeChunk(7, "abc")),
                ElementsAre(0x07, 0, 0, 0, 0x0F, 0, 0, 0, 0x03, 0, 0, 0, 0x61, 0x62, 0x63));

    Chunk root(0);
    root.addChild(makeChunk(5, "ab"));
    EXPECT_EQ(root.getSize(), 26u);
    EXPECT_EQ(bytesOf(root).size(), 26u);

    EXPECT_EQ(bytesOf(*makeNestedTree()), nestedTreeBytes);
}

TEST(Chunk, SizeCountsWhatWasThereWhenTheChunkWasMadeOrAdded)
{
    auto child = makeChunk(2, "xy");
    // Four more bytes of data, but the size stays at 12 + 2.
    child->getData() << int32_t(5);
    EXPECT_EQ(child->getSize(), 14u);

    Chunk root(1);
    root.addChild(std::move(child));
    // Added after the child joined the root: the child grows from 14 to 26, while the root stays
    // at 12 + 14 = 26 without the grandchild's 12 bytes.
    root.findChild(2)->addChild(std::make_unique<Chunk>(3));
    EXPECT_EQ(root.getSize(), 26u);
    EXPECT_EQ(root.findChild(2)->getSize(), 26u);
}

TEST(Chunk, ReadsBackTheTreeItWrote)
{
    std::istringstream in = inputOf(nestedTreeBytes);
    const Chunk root(in);

    EXPECT_EQ(root.getId(), 1);
    EXPECT_EQ(root.getSize(), 51u);
    EXPECT_EQ(dataOf(root), "R");
    ASSERT_EQ(root.getChildren().size(), 2u);
    const Chunk* second = root.findChild(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(dataOf(*second), "xy");
    EXPECT_EQ(second->findChild(3)->getSize(), 12u);
    // To the search -1 is an ordinary id; describe prints it unsigned, as 4294967295.
    EXPECT_EQ(root.findChild(-1), root.getChildren()[1].get());
    EXPECT_EQ(root.findChild(3), nullptr) << "grandchildren are not searched";
    EXPECT_EQ(bytesOf(root), nestedTreeBytes);
    EXPECT_THAT(root.describe(), ElementsAre("[1], 51 byte, 1 byte", "\t[2], 26 byte, 2 byte",
                                             "\t\t[3], 12 byte, 0 byte", "\t[4294967295], 12 byte, 0 byte"));
}

TEST(Chunk, FindChildReturnsTheFirstOfEqualIds)
{
    Chunk root(0);
    root.addChild(makeChunk(4, "first"));
    root.addChild(makeChunk(4, "second"));
    EXPECT_EQ(dataOf(*root.findChild(4)), "first");
}

TEST(Chunk, TheAnnouncedSizeDecidesWhereARecordEnds)
{
    // Bytes beyond the root's size are neither children nor an error.
    std::istringstream trailing = inputOf(header(7, 13, 1) + std::vector<uint8_t>{'a'} + header(8, 12, 0));
    // The header and 'a' use up the size of 13, so record 8 behind them does not become a child.
    EXPECT_TRUE(Chunk(trailing).getChildren().empty());

    // A child that claims more than is left ends the loop without an error.
    std::istringstream overlong = inputOf(header(1, 24, 0) + header(2, 30, 18) + std::vector<uint8_t>(18, 'd'));
    // The root leaves 24 - 12 = 12 bytes for children, but the child claims 12 + 18 = 30. It is
    // kept all the same.
    EXPECT_EQ(Chunk(overlong).getChildren().size(), 1u);

    // A negative data length reads no data; the size still counts it.
    // A negative data length reads no data, and 23 - 12 - (-1) leaves 12 bytes for one child.
    std::istringstream negative =
        inputOf(std::vector<uint8_t>{1, 0, 0, 0, 23, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF} + header(2, 12, 0));
    const Chunk withNegativeLength(negative);
    EXPECT_EQ(dataOf(withNegativeLength), "");
    EXPECT_EQ(withNegativeLength.getChildren().size(), 1u);
}

TEST(Chunk, InputThatEndsInsideARecordIsAnError)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Each input ends at a different step. Size 27 with 3 data bytes leaves 27 - 12 - 3 = 12 for a
    // child that never comes; size 27 without data leaves 15 for a child whose data stops after
    // one of 3 bytes.
    const std::vector<Case> cases = {
        {"empty file", {}},
        {"inside the header", {7, 0, 0, 0, 15, 0}},
        {"inside the data", header(7, 15, 3) + std::vector<uint8_t>{'a'}},
        {"a child announced, none there", header(7, 27, 3) + std::vector<uint8_t>{'a', 'b', 'c'}},
        {"inside a child", header(7, 27, 0) + header(8, 15, 3) + std::vector<uint8_t>{'a'}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readError(c.bytes), "Unexpected end of file") << c.what;

    // The whole header must be there before the chunk changes, or id 9 would replace 5.
    std::istringstream cut = inputOf({9, 0, 0, 0, 15, 0});
    Chunk untouched(5);
    EXPECT_THROW(untouched.read(cut), std::out_of_range);
    EXPECT_EQ(untouched.getId(), 5) << "no part of a cut header is used";
    EXPECT_EQ(untouched.getSize(), 12u);
}

TEST(Chunk, AFailedInputIsAReadError)
{
    std::istringstream failed = inputOf(header(1, 12, 0));
    // The bytes are complete and only the stream's state is bad, which gives another message than
    // running out of input.
    failed.setstate(std::ios::failbit);
    Chunk chunk(0);
    EXPECT_EQ(accessErrorOf([&] { chunk.read(failed); }), "An error occurred reading the file");
}

TEST(Chunk, NestingIsLimited)
{
    // Every level announces one more child than the file holds, so only the depth limit can stop it.
    auto nested = [](int32_t levels)
    {
        std::vector<uint8_t> bytes;
        // Twelve bytes per level: id 1, the largest positive 32-bit size and no data, so each next
        // header is read as a child of the one before.
        for (int32_t level = 0; level < levels; ++level)
            bytes = bytes + std::vector<uint8_t>{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0};
        return bytes;
    };
    // At exactly the limit the input runs out first; one level more meets the depth check instead.
    EXPECT_EQ(readError(nested(Chunk::maximumNesting)), "Unexpected end of file");
    EXPECT_EQ(readError(nested(Chunk::maximumNesting + 1)), "Chunks are nested more than 256 levels deep");
}

TEST_F(ChunkFileTest, SavesAndLoadsThroughTheFileSecurer)
{
    makeNestedTree()->saveToFile(path);
    const std::string saved = readWholeFile(path);
    EXPECT_EQ(std::vector<uint8_t>(saved.begin(), saved.end()), nestedTreeBytes);
    EXPECT_FALSE(fs::exists(FileSecurer::getStatusPath(path)));

    Chunk loaded(0);
    EXPECT_EQ(loaded.loadFromFile(path), 0);
    EXPECT_EQ(bytesOf(loaded), nestedTreeBytes);
    EXPECT_THAT(log.lines(), ElementsAre("writing Chunk to file: " + quotedPath(path),
                                         "loading Chunk from file: " + quotedPath(path)));
}

TEST_F(ChunkFileTest, AMissingFileIsReportedAndLeavesTheChunkAlone)
{
    Chunk chunk(4);
    // 1 means there was no file, 0 that one was read; a missing file is neither an error nor
    // logged.
    EXPECT_EQ(chunk.loadFromFile(path), 1);
    EXPECT_EQ(chunk.getId(), 4);
    EXPECT_THAT(log.lines(), IsEmpty());
    EXPECT_FALSE(fs::exists(FileSecurer::getStatusPath(path)));
}

TEST_F(ChunkFileTest, AFileThatCannotBeReadIsAnError)
{
    Chunk chunk(0);
    // The folder itself stands in for the file: it exists, so this is a failed read and not the
    // missing-file result.
    EXPECT_EQ(accessErrorOf([&] { chunk.loadFromFile(folder.getPath()); }), "An error occurred reading the file");
}

TEST_F(ChunkFileTest, LoadingRestoresAnInterruptedSaveFirst)
{
    // Rebuilds by hand what a save cut off midway leaves behind: a copy of the old file, a status
    // file and a torn target. Loading must put the copy back before it parses, and remove it.
    makeChunk(7, "old")->saveToFile(path);
    fs::copy_file(path, FileSecurer::getCopyPath(path));
    std::ofstream(FileSecurer::getStatusPath(path).string(), std::ios::binary).write("\1\0\0\0\2\0\0\0", 8);
    std::ofstream(path.string(), std::ios::binary) << "torn";

    Chunk loaded(0);
    EXPECT_EQ(loaded.loadFromFile(path), 0);
    EXPECT_EQ(dataOf(loaded), "old");
    EXPECT_FALSE(fs::exists(FileSecurer::getCopyPath(path)));
    EXPECT_EQ(log.lines().at(2),
              "FileSecurer: writing was not yet finished, the file must be restored: " + quotedPath(path));
}

TEST_F(ChunkFileTest, ASaveBeyondTheFileSizeLimitFailsAndKeepsTheOldFile)
{
    makeChunk(7, "old")->saveToFile(path);
    const std::string old = readWholeFile(path);
    // The limit holds for a whole process, so the save runs in a child. It needs 12 + 100000 bytes
    // where 1000 are allowed; code 0 stands for the expected error, 1 for a save that went through
    // and 2 for another message.
    const int result =
        runUnderFileSizeLimit(1000,
                              [&]
                              {
                                  try
                                  {
                                      makeChunk(7, std::string(100000, 'n'))->saveToFile(path);
                                      return 1;
                                  }
                                  catch (const std::runtime_error& error)
                                  {
                                      const std::string expected =
                                          "Could not write file: " + quotedPath(path) + ": File too large";
                                      return error.what() == expected ? 0 : 2;
                                  }
                              });
    EXPECT_EQ(result, 0);
    // The failed save must leave the old bytes in place and no copy or status file, so that a
    // later load has nothing to restore.
    EXPECT_EQ(readWholeFile(path), old);
    EXPECT_FALSE(fs::exists(FileSecurer::getCopyPath(path)));
    EXPECT_FALSE(fs::exists(FileSecurer::getStatusPath(path)));
}
