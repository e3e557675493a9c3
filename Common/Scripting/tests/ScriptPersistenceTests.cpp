#include "ScriptableTesting.h"

#include "Persistence/ContainerEncoding.h"
#include "Persistence/DataStream.h"

#include <gtest/gtest.h>

namespace
{

using Notes = std::vector<std::string>;
using Paths = std::map<int, std::string>;

class ScriptPersistenceTest : public ::testing::Test
{
protected:
    ScriptPersistenceTest()
    {
        for (const char* name : {"a", "b", "c"})
            folder.write(std::string("data/scripts/") + name + ".lua");
    }

    static DataStream streamOf(const Paths& paths)
    {
        DataStream stream;
        stream << paths;
        return stream;
    }

    WorkingFolder folder;
    TestScriptable owner;
};

} // namespace

TEST_F(ScriptPersistenceTest, ThePathMapIsACountThenIndexesAndPaths)
{
    folder.write("a");
    folder.write("b");
    owner.addScript("b", 3);
    owner.addScript("a", 0);
    const std::vector<char> expected = {2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 'a', 3, 0, 0, 0, 1, 0, 0, 0, 'b'};
    DataStream whole;
    owner.serialize(whole);
    EXPECT_EQ(whole.getBuffer(), expected);
    DataStream update;
    owner.serializeScripts(update);
    EXPECT_EQ(update.getBuffer(), expected);
}

TEST_F(ScriptPersistenceTest, DeserializingReplacesThePathsOnly)
{
    DataStream stream = streamOf({{1, "data/scripts/a.lua"}, {4, "data/scripts/b.lua"}});
    owner.deserialize(stream);
    EXPECT_EQ(owner.getScriptPaths(), (Paths{{1, "data/scripts/a.lua"}, {4, "data/scripts/b.lua"}}));
    EXPECT_TRUE(owner.getScripts().empty());

    // The first of two equal indexes wins.
    DataStream twice;
    twice << uint32_t(2) << int32_t(7) << std::string("data/scripts/a.lua") << int32_t(7)
          << std::string("data/scripts/b.lua");
    owner.deserialize(twice);
    EXPECT_EQ(owner.getScriptPaths(), (Paths{{7, "data/scripts/a.lua"}}));
}

TEST_F(ScriptPersistenceTest, StoredPathsOutsideTheScriptFolderAreRefused)
{
    const char* const refused[] = {"/etc/passwd", "../data/scripts/a.lua", "data/scripts/../../a.lua", "other/a.lua",
                                   "data/scripts"};
    DataStream good = streamOf({{0, "data/scripts/a.lua"}});
    owner.deserialize(good);
    for (const char* path : refused)
    {
        DataStream stream = streamOf({{1, path}});
        try
        {
            owner.deserialize(stream);
            FAIL() << path;
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_EQ(error.what(), "script path '" + std::string(path) +
                                        "' refused: stored script paths must lie below \"data/scripts/\"");
        }
        EXPECT_EQ(owner.getScriptPaths(), (Paths{{0, "data/scripts/a.lua"}})) << path;
    }

    for (const char* path : {"/etc/passwd", "../a.lua"})
    {
        DataStream stream = streamOf({{1, path}});
        EXPECT_THROW(owner.syncScripts(stream), std::invalid_argument) << path;
    }
    EXPECT_EQ(owner.getScriptPaths(), (Paths{{0, "data/scripts/a.lua"}}));
}

TEST_F(ScriptPersistenceTest, SyncingResolvesOnlyBelowTheScriptFolder)
{
    // "a" exists as given too, outside the script folder.
    folder.write("a");
    DataStream stream = streamOf({{0, "a"}});
    owner.syncScripts(stream);
    EXPECT_EQ(owner.getScriptPaths(), (Paths{{0, "data/scripts/a.lua"}}));

    DataStream missing = streamOf({{0, "a"}, {1, "lib/x"}});
    try
    {
        owner.syncScripts(missing);
        FAIL() << "no error";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "script 'lib/x' not found. Tried the following paths:\n"
                                   "data/scripts/lib/x\ndata/scripts/lib/x.lua");
    }
}

TEST_F(ScriptPersistenceTest, SyncingAddsThenRemoves)
{
    owner.initializeScripts();
    owner.addScript("data/scripts/a.lua", 0);
    owner.addScript("data/scripts/c.lua", 1);
    owner.hooks.clear();

    DataStream stream = streamOf({{0, "data/scripts/b.lua"}, {3, "data/scripts/b.lua"}});
    owner.deserializeScripts(stream);
    EXPECT_EQ(owner.hooks, (Notes{"created b", "added b", "removing c", "removed c"}));
    EXPECT_EQ(owner.getScriptPaths(), (Paths{{0, "data/scripts/a.lua"}, {3, "data/scripts/b.lua"}}));
    EXPECT_EQ(owner.getScript(0)->path, "data/scripts/a.lua");

    // A stream that ends early changes nothing.
    DataStream cut = streamOf({{5, "data/scripts/c.lua"}});
    DataStream truncated;
    truncated.write(cut.getBuffer().data(), uint32_t(cut.getBuffer().size() - 1));
    EXPECT_THROW(owner.syncScripts(truncated), std::out_of_range);
    EXPECT_EQ(owner.getScriptPaths().size(), 2u);
}
