/*
 * Checks how a BlockPlan is saved and read back as a binary stream, as XML text and as a pair of
 * tables. The via helpers write a plan in one form and read it into a new plan, and the forms
 * array lets a test repeat the same checks for each form. Other tests build damaged or sparse
 * input by hand, then check the error and what is left in the plan. A failed deserialize, fromXml
 * or loadTable is expected to leave the plan empty.
 */
#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/BlockPlan.h"
#include "Utilities/Logger.h"
#include "Utilities/Transforms.h"
#include "Utilities/tests/TemporaryFolder.h"

#include "PlanTesting.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <string>

namespace
{
using boost::property_tree::ptree;

const int dockId = 11; // oriented cube

// The indices 4 and 9 leave gaps, so a reader that renumbers items is noticed, and they put the
// index counter at 10, one past the highest. The child is turned away from the default orientation
// and has a colour above the signed 32-bit range.
BlockPlan makeTwoItemPlan()
{
    BlockPlan plan;
    plan.accumulateHealth = true;
    plan.addBlock({0.25f, 0, 0}, {1, 2, 3}, -1, 4, Color(0xFF102030u), Material(MaterialType::Titanium), Matrix(),
                  hullId);
    plan.addBlock({1.5f, 0.1f, -0.3f}, {2, 0.5f, 1}, 4, 9, Color(0x80FFEEDDu), Material(MaterialType::Vantrel),
                  MatrixLookUp({1, 0, 0}, {0, 0, -1}), dockId);
    plan.getBlock(9)->damage(3.5f);
    return plan;
}

BlockPlan viaStream(const BlockPlan& plan)
{
    DataStream stream;
    plan.serialize(stream);
    stream.resetPositions();
    BlockPlan read;
    read.deserialize(stream);
    return read;
}

// fromXml takes the plan's own element, not the document, so the text needs a root element called
// plan; get_child throws for another name.
void loadXmlText(BlockPlan& plan, const std::string& text)
{
    std::istringstream input(text);
    ptree tree;
    boost::property_tree::read_xml(input, tree);
    plan.fromXml(tree.get_child("plan"));
}

// The tree is written as text and parsed again, so numbers must survive as digits and not just as
// ptree entries.
BlockPlan viaXml(const BlockPlan& plan)
{
    ptree tree;
    plan.toXml(tree.put_child("ship", ptree()));
    std::ostringstream text;
    boost::property_tree::write_xml(text, tree);
    std::istringstream input(text.str());
    ptree readTree;
    boost::property_tree::read_xml(input, readTree);
    BlockPlan read;
    read.fromXml(readTree.get_child("ship"));
    return read;
}

// The items table gets one row per block, with the block's index as its int key; values takes the
// data of the plan itself.
BlockPlan viaTables(const BlockPlan& plan)
{
    DataTable items(nullptr, columnTypeId<int>);
    DataTable values(nullptr);
    plan.saveTable(items, values);
    BlockPlan read;
    read.loadTable(items, values);
    return read;
}

struct Form
{
    const char* name;
    std::function<BlockPlan(const BlockPlan&)> roundTrip;
};
const Form forms[] = {{"stream", viaStream}, {"xml", viaXml}, {"tables", viaTables}};

// A tolerance is needed because the table form stores a lower and an upper corner, and the centre
// and size worked out from them can differ in the last bits.
void expectNear(const glm::vec3& actual, const glm::vec3& expected)
{
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(actual[axis], expected[axis], 1e-6f) << "axis " << axis;
}

// Parent index -1, then the item's record.
using StreamRecord = std::pair<int32_t, BlockPlanItem>;

// Writes the header and records in the order deserialize reads them. The count is a separate
// argument so that a test can claim more items than follow. The index counter is written as 0,
// since the reader derives it from the items' indices.
DataStream writeStream(const std::vector<StreamRecord>& records, int32_t count)
{
    DataStream stream;
    stream << int32_t(0) << true << count;
    for (const auto& [parent, item] : records)
    {
        stream << parent;
        item.serialize(stream);
    }
    stream.resetPositions();
    return stream;
}

BlockPlanItem hullItem(int32_t index)
{
    BlockPlanItem item(nullptr, hullId, Box({float(index), 0, 0}, glm::vec3(1.0f)), Matrix(), Color(0xFFFFFFFFu));
    item.index = index;
    return item;
}

} // namespace

TEST(PlanPersistence, EveryFormRoundTripsATwoItemPlan)
{
    const BlockPlan plan = makeTwoItemPlan();
    for (const Form& form : forms)
    {
        SCOPED_TRACE(form.name);
        const BlockPlan read = form.roundTrip(plan);
        // A wrong size ends the test here, because the lines below dereference the root and both
        // blocks.
        ASSERT_EQ(read.size(), 2u);
        EXPECT_TRUE(read.accumulateHealth);
        EXPECT_EQ(read.indexCounter, 10);
        EXPECT_EQ(read.getRoot()->index, 4);
        EXPECT_EQ(childIndices(read.getRoot()), std::vector<int>{9});
        for (int32_t index : {4, 9})
        {
            const BlockPlanItem& original = *plan.getBlock(index);
            const BlockPlanItem& copy = *read.getBlock(index);
            EXPECT_EQ(copy.block.blockIndex, original.block.blockIndex);
            EXPECT_EQ(copy.block.material.tier, original.block.material.tier);
            EXPECT_EQ(copy.block.color.toInt(), original.block.color.toInt());
            EXPECT_EQ(copy.durability, original.durability);
            EXPECT_EQ(copy.maxDurability, original.maxDurability);
            EXPECT_EQ(copy.block.box.type, original.block.box.type);
            EXPECT_EQ(copy.block.box.getLook(), original.block.box.getLook());
            EXPECT_EQ(copy.block.box.getUp(), original.block.box.getUp());
            expectNear(copy.block.box.position, original.block.box.position);
            expectNear(copy.block.box.size, original.block.box.size);
        }
        EXPECT_TRUE(read.propertiesEqual(plan));
        // Reading must also fill the lookup by block type, not just the tree.
        EXPECT_EQ(read.getBlocksByType(dockId).size(), 1u);
    }
}

// Fixes the byte offsets of the stream form. The header takes 9 bytes (counter 4, flag 1, count 4)
// and each item 55: parent at 0, index at 4, block type at 16, look at 44, up at 45, shape type at
// 46, material at 50 and colour at 51. Two items therefore end at 9 + 2 * 55 = 119. The test of
// damaged records patches bytes at these offsets, so a change of layout concerns both.
TEST(PlanPersistence, StreamLayout)
{
    const BlockPlan plan = makeTwoItemPlan();
    DataStream stream;
    plan.serialize(stream);
    const std::vector<char>& bytes = stream.getBuffer();
    ASSERT_EQ(bytes.size(), 119u);
    // memcpy is used because offsets such as 5 and 9 are not aligned for an int32_t.
    const auto int32At = [&bytes](std::size_t offset)
    {
        int32_t value = 0;
        std::memcpy(&value, bytes.data() + offset, 4);
        return value;
    };
    EXPECT_EQ(int32At(0), 10);
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(int32At(5), 2);
    EXPECT_EQ(int32At(9), -1); // the root's parent
    EXPECT_EQ(int32At(13), 4);
    EXPECT_EQ(int32At(9 + 55), 4); // the second item's parent
    EXPECT_EQ(int32At(9 + 55 + 4), 9);
    EXPECT_EQ(int32At(9 + 55 + 16), dockId);
    EXPECT_EQ(bytes[9 + 55 + 50], char(MaterialType::Vantrel));
    EXPECT_EQ(uint32_t(int32At(9 + 55 + 51)), 0x80FFEEDDu);
}

// A plan without items loses its other state on the way: the flag set to true and the counter of 5
// come back as the defaults of a new plan.
TEST(PlanPersistence, AnEmptyPlanReadsBackAsANewPlan)
{
    BlockPlan empty;
    empty.accumulateHealth = true;
    empty.indexCounter = 5;
    for (const Form& form : forms)
    {
        SCOPED_TRACE(form.name);
        const BlockPlan read = form.roundTrip(empty);
        EXPECT_EQ(read.size(), 0u);
        EXPECT_FALSE(read.accumulateHealth);
        EXPECT_EQ(read.indexCounter, 0);
    }
    EXPECT_EQ(viaStream(BlockPlan()).size(), 0u);
}

// Removing a block does not lower the counter. The stream and XML readers derive it from the
// highest index left, 4 + 1 = 5, even though the stream contains a counter. The table form brings
// back the stored 10, so index 9 is not given out again there.
TEST(PlanPersistence, IndexCounterAfterRemovingTheHighestIndex)
{
    BlockPlan plan = makeTwoItemPlan();
    plan.removeBlock(9);
    ASSERT_EQ(plan.indexCounter, 10);
    EXPECT_EQ(viaStream(plan).indexCounter, 5);
    EXPECT_EQ(viaXml(plan).indexCounter, 5);
    EXPECT_EQ(viaTables(plan).indexCounter, 10);
}

TEST(PlanPersistence, XmlDefaultsAndTypeOverride)
{
    struct Case
    {
        const char* attribute;
        bool accumulateHealth;
    };
    // A missing attribute means true. Of the values tried, 0 between spaces and the word false
    // turn the flag off, while 2 and the malformed 0x count as true.
    const Case cases[] = {{"", true},
                          {" accumulateHealth=\"1\"", true},
                          {" accumulateHealth=\" 0 \"", false},
                          {" accumulateHealth=\"false\"", false},
                          {" accumulateHealth=\"2\"", true},
                          {" accumulateHealth=\"0x\"", true}};
    for (const Case& c : cases)
    {
        BlockPlan plan;
        // The item's type replaces the block's index unless it is -1: the first block becomes 5
        // instead of 8, the second stays 8. An unreadable maxDurability becomes 0, the unknown
        // element is skipped, and the counter is 3 + 1 = 4, from the highest index and not the
        // last one read.
        loadXmlText(plan, std::string("<plan") + c.attribute +
                              "><item parent=\"-1\" index=\"3\" type=\"5\"><block index=\"8\"/></item>"
                              "<other/><item parent=\"3\" index=\"1\" type=\"-1\" maxDurability=\"x\">"
                              "<block index=\"8\" upperX=\"1\"/></item></plan>");
        EXPECT_EQ(plan.accumulateHealth, c.accumulateHealth) << c.attribute;
        ASSERT_EQ(plan.size(), 2u);
        EXPECT_EQ(plan.getBlock(3)->block.blockIndex, 5);
        EXPECT_EQ(plan.getBlock(1)->block.blockIndex, 8);
        EXPECT_EQ(plan.getBlock(1)->maxDurability, 0.0f);
        EXPECT_EQ(plan.indexCounter, 4);
    }
}

// The depth is checked before the plan is touched, so its two items are still there afterwards,
// unlike after the other refusals tested here.
TEST(PlanPersistence, APlanFileNestedTooDeeplyIsRefusedUnread)
{
    TemporaryFolder folder;
    const boost::filesystem::path path = folder / "deep.xml";
    // Enough levels to overflow the stack of every build, were they read.
    std::ofstream file(path.string());
    file << "<plan>";
    for (int level = 0; level < 30000; ++level)
        file << "<item>";
    for (int level = 0; level < 30000; ++level)
        file << "</item>";
    file << "</plan>";
    // Closing writes out what is still buffered; without it load could see a shorter file.
    file.close();

    BlockPlan plan = makeTwoItemPlan();
    try
    {
        plan.load(path);
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(error.what(), "XML nesting deeper than 256 levels: " + quotedPath(path));
    }
    EXPECT_EQ(plan.size(), 2u);
}

// Attribute names and their order are part of the format. A durability above the maximum is
// written as it stands, and 0.1f appears with nine significant digits, enough to read the same
// float back.
TEST(PlanPersistence, XmlWritesAttributesInOrder)
{
    BlockPlan plan;
    plan.addBlock({0.5f, 0.5f, 0.5f}, glm::vec3(1.0f), -1, 0, Color(0xFFFFFFFFu), Material(0), Matrix(), hullId);
    plan.getBlock(0)->maxDurability = 0.1f;
    plan.getBlock(0)->durability = 2.0f;
    ptree tree;
    plan.toXml(tree.put_child("plan", ptree()));
    std::ostringstream text;
    boost::property_tree::write_xml(text, tree);
    EXPECT_NE(text.str().find("<plan accumulateHealth=\"false\"><item parent=\"-1\" index=\"0\" "
                              "maxDurability=\"0.100000001\" currentDurability=\"2\"><block "),
              std::string::npos)
        << text.str();
}

// The row key is the item's index. Columns left unset show the defaults: with an empty values
// table the flag is true and the counter is one above the highest key, 2 + 1 = 3.
TEST(PlanPersistence, TableDefaultsAndOrientation)
{
    DataTable items(nullptr, columnTypeId<int>);
    DataTable values(nullptr);
    // Look "x" with up "x" keeps what the constructor left; "z" with "y" turns.
    const DataTable::Row first = items.newRow(2);
    first.set("parent", -1);
    first.set("block_index", dockId);
    first.set("block_look", char(1));
    first.set("block_up", char(1));
    // Look 1 and up 5 are perpendicular and come back as PositiveX and PositiveZ. The lower corner
    // is not set and reads as the origin, so the upper corner 2, 4, 6 gives the centre 1, 2, 3 and
    // the size 2, 4, 6.
    const DataTable::Row second = items.newRow(0);
    second.set("parent", 2);
    second.set("block_index", dockId);
    second.set("block_look", char(1));
    second.set("block_up", char(5));
    second.set("block_upper", glm::vec3(2, 4, 6));

    BlockPlan plan;
    plan.loadTable(items, values);
    EXPECT_TRUE(plan.accumulateHealth);
    EXPECT_EQ(plan.indexCounter, 3);
    const Block::Block untouched(dockId);
    EXPECT_EQ(plan.getBlock(2)->block.box.look, untouched.box.look);
    EXPECT_EQ(plan.getBlock(2)->block.box.up, untouched.box.up);
    EXPECT_EQ(plan.getBlock(0)->block.box.look, Direction(DirectionType::PositiveX));
    EXPECT_EQ(plan.getBlock(0)->block.box.up, Direction(DirectionType::PositiveZ));
    EXPECT_EQ(plan.getBlock(2)->block.color.toInt(), 0xFFFFFFFFu);
    expectNear(plan.getBlock(0)->block.box.position, {1, 2, 3});
    expectNear(plan.boundingBox.size, {2, 4, 6});

    // The row is a handle into the table, so the next load sees this change. It fails on direction
    // 7 and also drops the two items of the first load.
    second.set("block_up", char(7));
    EXPECT_THROW(plan.loadTable(items, values), std::invalid_argument);
    EXPECT_EQ(plan.size(), 0u);
}

TEST(PlanPersistence, TableReaderRefusesCornersWithoutARealExtent)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* name;
        glm::vec3 lower;
        glm::vec3 upper;
    };
    // In the last case both corners are finite, but their distance of 6e38 is above the float
    // maximum of about 3.4e38 and becomes infinity, so checking the corners alone would not be
    // enough.
    const Case cases[] = {
        {"not a number", {0, nan, 0}, {1, 1, 1}},
        {"inverted", {0, 0, 0}, {1, 1, -0.5f}},
        {"infinite", {-infinity, 0, 0}, {infinity, 1, 1}},
        {"size beyond the float range", {-3e38f, 0, 0}, {3e38f, 1, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DataTable items(nullptr, columnTypeId<int>);
        DataTable values(nullptr);
        const DataTable::Row row = items.newRow(0);
        row.set("parent", -1);
        row.set("block_lower", c.lower);
        row.set("block_upper", c.upper);

        BlockPlan plan = makeTwoItemPlan();
        try
        {
            plan.loadTable(items, values);
            ADD_FAILURE() << "no error";
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_STREQ(error.what(), "invalid block corners: not numbers, or the lower corner above the upper one");
        }
        EXPECT_EQ(plan.size(), 0u);
        EXPECT_EQ(plan.getRoot(), nullptr);
    }
}

// Saving adds rows and does not replace them: the first save creates the keys 4 and 9, so a second
// one into the same table is refused. A caller has to start with fresh tables.
TEST(PlanPersistence, TableWriterRefusals)
{
    const BlockPlan plan = makeTwoItemPlan();
    DataTable items(nullptr, columnTypeId<int>);
    DataTable values(nullptr);
    plan.saveTable(items, values);
    try
    {
        plan.saveTable(items, values);
        FAIL() << "no error";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "key already exists");
    }

    DataTable unkeyed(nullptr);
    try
    {
        plan.saveTable(unkeyed, values);
        FAIL() << "no error";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "table has no keys");
    }
    // An empty plan adds no item rows, so the missing key type does not matter and nothing is
    // thrown.
    BlockPlan().saveTable(unkeyed, values);
    // One table cannot serve both roles. The expected type also tells this error from the repeated
    // key, whose invalid_argument is not a runtime_error.
    EXPECT_THROW(plan.saveTable(items, items), std::runtime_error);
}

TEST(PlanPersistence, ReadersRefuseWhatIsNotOneTree)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> parents;
        std::vector<int32_t> indices;
        const char* error;
    };
    // An item counts as a root when its parent index does not occur among the items. Parent 7 is
    // unknown, so item 1 is a second root beside item 0, while two items that name each other
    // leave no root. In the cycle case item 0 is a proper root, but items 1 and 2 cannot be
    // reached from it.
    const Case cases[] = {
        {"unknown parent", {-1, 7}, {0, 1}, "there are multiple roots, the graph is not a tree"},
        {"no root", {1, 0}, {0, 1}, "there are no root items, the graph is not a tree"},
        {"cycle", {-1, 2, 1}, {0, 1, 2}, "there is a cycle, the graph is not a tree"},
        {"repeated index", {-1, 0, 0}, {0, 1, 1}, "an index is repeated, the graph is not a tree"},
        {"index -1", {-2}, {-1}, "an item has the index -1, the graph is not a tree"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<StreamRecord> records;
        std::string xml = "<plan>";
        DataTable items(nullptr, columnTypeId<int>);
        DataTable values(nullptr);
        for (std::size_t i = 0; i < c.parents.size(); ++i)
        {
            records.emplace_back(c.parents[i], hullItem(c.indices[i]));
            xml += "<item parent=\"" + std::to_string(c.parents[i]) + "\" index=\"" + std::to_string(c.indices[i]) +
                   "\"><block/></item>";
            // After a refused row the row count falls behind i, so later rows are skipped too.
            if (items.getRowCount() == i)
            {
                // A table cannot repeat a key; that row is left out.
                try
                {
                    items.newRow(c.indices[i]).set("parent", c.parents[i]);
                }
                catch (const std::invalid_argument&)
                {
                }
            }
        }
        xml += "</plan>";

        // applies is false for the table reader in the repeated index case: the table takes that
        // key once, so the rows left in it form a valid tree and there is no error to expect.
        const auto expectRefused = [&c](const std::function<void(BlockPlan&)>& read, bool applies)
        {
            if (!applies)
                return;
            BlockPlan plan;
            try
            {
                read(plan);
                ADD_FAILURE() << "no error";
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ(error.what(), c.error);
            }
            EXPECT_EQ(plan.size(), 0u);
            EXPECT_EQ(plan.getRoot(), nullptr);
        };
        DataStream stream = writeStream(records, int32_t(records.size()));
        expectRefused([&stream](BlockPlan& plan) { plan.deserialize(stream); }, true);
        expectRefused([&xml](BlockPlan& plan) { loadXmlText(plan, xml); }, true);
        expectRefused([&](BlockPlan& plan) { plan.loadTable(items, values); }, std::string(c.name) != "repeated index");
    }
}

TEST(PlanPersistence, StreamReaderRefusesDamagedRecordsAndCounts)
{
    const std::vector<StreamRecord> two = {{-1, hullItem(0)}, {0, hullItem(1)}};
    // Overwrites bytes in a copy of the two-record stream and leaves its length at 119, so offset
    // plus the number of bytes must not pass the end.
    const auto patched = [&two](std::size_t offset, const std::vector<char>& bytes)
    {
        DataStream stream = writeStream(two, 2);
        std::vector<char> buffer = stream.getBuffer();
        std::copy(bytes.begin(), bytes.end(), buffer.begin() + std::ptrdiff_t(offset));
        DataStream result;
        for (char byte : buffer)
            result << byte;
        result.resetPositions();
        return result;
    };
    const std::size_t second = 9 + 55;
    struct Case
    {
        const char* name;
        DataStream stream;
        const char* errorStart;
    };
    // An empty errorStart marks the case that must succeed. As a count, -1 turns into a huge
    // unsigned size that the vector's own reserve refuses. A count of 3 would need 3 * 55 = 165
    // bytes where 110 follow the header.
    Case cases[] = {
        {"bad look", patched(second + 44, {7}), "Invalid direction type: 7"},
        {"bad up", patched(second + 45, {-1}), "Invalid direction type: -1"},
        {"bad shape type", patched(second + 46, {9, 0, 0, 0}), "unknown SAT shape type: 9"},
        {"bad material", patched(second + 50, {7}), "Invalid material type: 7"},
        {"negative count", writeStream(two, -1), "vector::reserve"},
        {"huge count", writeStream(two, 0x7FFFFFFF), "plan item count exceeds the remaining data"},
        {"one too many", writeStream(two, 3), "plan item count exceeds the remaining data"},
        {"header only", writeStream({}, 0), ""},
    };
    // Every read starts from a plan with items: none may remain. A header
    // without items reads as a new plan.
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BlockPlan plan = makeTwoItemPlan();
        if (*c.errorStart == '\0')
        {
            EXPECT_NO_THROW(plan.deserialize(c.stream));
            EXPECT_FALSE(plan.accumulateHealth);
            EXPECT_EQ(plan.indexCounter, 0);
        }
        else
        {
            try
            {
                plan.deserialize(c.stream);
                ADD_FAILURE() << "no error";
            }
            catch (const std::exception& error)
            {
                // Searching backwards from position 0 can match only at the beginning, so this
                // tests for a prefix.
                EXPECT_EQ(std::string(error.what()).rfind(c.errorStart, 0), 0u) << error.what();
            }
        }
        EXPECT_EQ(plan.size(), 0u);
        EXPECT_EQ(plan.getRoot(), nullptr);
    }

    // A stream that ends inside a record fails with the stream's error.
    DataStream shortened;
    const DataStream complete = writeStream(two, 2);
    const std::vector<char>& full = complete.getBuffer();
    // Leaves out the last 10 of 119 bytes. The remaining 109 end 45 bytes into the second record,
    // just before its up direction.
    for (std::size_t i = 0; i + 10 < full.size(); ++i)
        shortened << full[i];
    shortened.resetPositions();
    BlockPlan plan;
    EXPECT_THROW(plan.deserialize(shortened), std::out_of_range);
}

// One past the highest index would overflow here, so the counter stops at the largest int32_t. The
// index -1 passed to addBlock asks for the counter's value, which is already taken, so the call is
// refused and the plan keeps its one block.
TEST(PlanPersistence, TheLargestStoredIndexDoesNotWrapTheCounter)
{
    const int32_t largest = std::numeric_limits<int32_t>::max();
    DataStream stream = writeStream({{-1, hullItem(largest)}}, 1);
    BlockPlan plan;
    plan.deserialize(stream);
    EXPECT_EQ(plan.indexCounter, largest);
    EXPECT_THROW(plan.addBlock({}, glm::vec3(1.0f), largest, -1, Color(0xFFFFFFFFu), Material(0), Matrix(), hullId),
                 std::invalid_argument);
    EXPECT_EQ(plan.size(), 1u);
}
