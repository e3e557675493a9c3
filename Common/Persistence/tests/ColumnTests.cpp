/*
 * Checks how table columns of every element type are stored, resized, printed and sorted. The
 * typed tests run once per type in ColumnElementTypes: samplesOf supplies values, streamOfColumn
 * encodes them behind a four-byte count, and a column reads them back. The plain tests then pin
 * down exact bytes, texts and row orders for chosen types. Several cases damage the count, because
 * a failed load must neither reserve memory for rows the data cannot hold nor lose the rows
 * already read.
 */
#include "Persistence/Column.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"
#include "StreamTesting.h"

#include <climits>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

// Values of every element type that survive their encoding unchanged.
template <typename T> std::vector<T> samplesOf()
{
    // The bool type is arithmetic too, so its branch has to come before the numeric one to be
    // chosen at all.
    if constexpr (std::is_same_v<T, bool>)
        return {true, false, true};
    else if constexpr (std::is_arithmetic_v<T>)
        return {T(1), std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max(), T(0)};
    else if constexpr (std::is_same_v<T, std::string>)
        return {"", "ab", std::string("z\0y", 3)};
    else if constexpr (std::is_same_v<T, glm::quat>)
        return {defaultColumnValue<T>(), glm::quat(0.5f, -0.5f, 0.25f, 2.0f)};
    else if constexpr (std::is_same_v<T, Matrix>)
    {
        // Rotations whose quaternion has exact components come back exactly.
        Matrix halfTurn;
        // Up and look are both reversed, which makes a half turn about the x axis. Reversing only
        // one of them would give a mirror image, which no rotation quaternion can express.
        halfTurn.setUp({0, -1, 0});
        halfTurn.setLook({0, 0, -1});
        halfTurn.setPosition({-4, 0.5f, 8});
        Matrix moved;
        moved.setPosition({1, 2, 3});
        return {halfTurn, moved, Matrix()};
    }
    else if constexpr (std::is_same_v<T, Color>)
        return {Color(0x80123456u), Color()};
    else
        return {T(typename T::value_type(3)), T(typename T::value_type(-2)), T()};
}

// The bytes one value takes in a column's data; 0 for the string, whose size varies.
constexpr uint32_t encodedSizes[] = {1, 1, 1, 2, 2, 4, 4, 8, 8, 4, 8, 0, 8, 12, 16, 16, 24, 32, 16, 28, 4, 8, 12, 16};
// The table is indexed by type id, so a new column type needs its size at the matching place. This
// check catches a missing entry but not a wrong order.
static_assert(std::size(encodedSizes) == size_t(columnTypeCount));

template <typename Tuple> struct TestTypesOf;
// Unpacks the tuple of element types into the list form that GoogleTest expects, so a type added
// to the tuple is tested without further edits here.
template <typename... Types> struct TestTypesOf<std::tuple<Types...>>
{
    using type = testing::Types<Types...>;
};

template <typename T> DataStream streamOfColumn(const std::vector<T>& values)
{
    Column<T> column;
    column.values = values;
    DataStream stream;
    column.serialize(stream);
    return stream;
}

template <typename T> Column<T> columnOf(const std::vector<T>& values)
{
    Column<T> column;
    column.values = values;
    return column;
}

} // namespace

template <typename T> class EveryColumnType : public testing::Test
{
};
TYPED_TEST_SUITE(EveryColumnType, TestTypesOf<ColumnElementTypes>::type);

TYPED_TEST(EveryColumnType, RoundTripsThroughTheColumnMadeFromItsTypeId)
{
    using T = TypeParam;
    const std::vector<T> samples = samplesOf<T>();
    DataStream stream = streamOfColumn(samples);
    const int32_t typeId = columnTypeId<T>;
    if (encodedSizes[typeId] > 0)
    {
        // The count takes four bytes and the values follow without padding: three vectors of 12
        // bytes give 4 + 3 * 12 = 40.
        EXPECT_EQ(stream.getBuffer().size(), 4 + samples.size() * encodedSizes[typeId]);
    }

    const std::shared_ptr<BaseColumn> made = DataTable::createColumn(typeId);
    EXPECT_EQ(made->getTypeId(), typeId);
    EXPECT_EQ(made->size(), 0u);
    made->deserialize(stream);
    EXPECT_EQ(made->size(), samples.size());
    // Casting to a reference throws std::bad_cast if the factory made a column of another type, so
    // this also checks the dynamic type behind the id.
    EXPECT_EQ(dynamic_cast<Column<T>&>(*made).values, samples);
    EXPECT_EQ(stream.getBytesLeft(), 0u);
}

TYPED_TEST(EveryColumnType, EmptyColumnsAreAZeroCountAndAZeroCountEmptiesAColumn)
{
    using T = TypeParam;
    EXPECT_THAT(bytesOf(streamOfColumn(std::vector<T>())), ElementsAre(0, 0, 0, 0));
    Column<T> column = columnOf(samplesOf<T>());
    // The column starts with samples, so a load that merely appended nothing would leave them in
    // place and fail here.
    DataStream zero = streamOf({0, 0, 0, 0});
    column.deserialize(zero);
    EXPECT_THAT(column.values, IsEmpty());
    EXPECT_EQ(column.getMaxTextLength(), 0);
    EXPECT_THAT(column.getSortedRows(), IsEmpty());
}

TYPED_TEST(EveryColumnType, AHugeCountReservesNoMoreThanTheBytesLeftCanHold)
{
    using T = TypeParam;
    const std::vector<T> samples = samplesOf<T>();
    DataStream stream = streamOfColumn(samples);
    // Overwrites just the count and leaves the encoded samples behind it. INT32_MAX is still an
    // accepted count, so the load gets past the limit check, reads every sample and then fails at
    // the end of the data. The positions are reset so that reading starts at the new count.
    stream.setWritePosition(0);
    stream << uint32_t(INT32_MAX);
    stream.resetPositions();

    Column<T> column;
    EXPECT_THROW(column.deserialize(stream), std::out_of_range);
    EXPECT_EQ(column.values, samples);
    // A string takes at least its length field; bits are reserved a word at a time.
    const uint64_t smallest = encodedSizes[columnTypeId<T>] > 0 ? encodedSizes[columnTypeId<T>] : 4;
    // For the strings "", "ab" and the three-byte one, the data after the count is 4 + 6 + 7 = 17
    // bytes, so at most 17 / 4 = 4 strings may be reserved.
    const uint64_t believable = (stream.getBuffer().size() - 4) / smallest;
    EXPECT_LE(column.values.capacity(), (std::is_same_v<T, bool> ? 64 : believable));
}

TYPED_TEST(EveryColumnType, ACountBeyondTheRowLimitIsRefusedBeforeReading)
{
    using T = TypeParam;
    Column<T> column = columnOf(samplesOf<T>());
    DataStream stream;
    // One more than INT32_MAX. The error is length_error rather than out_of_range, which shows
    // that the count itself was refused, and the column's former values are gone afterwards.
    stream << uint32_t(0x80000000u) << uint32_t(0);
    EXPECT_THROW(column.deserialize(stream), std::length_error);
    EXPECT_THAT(column.values, IsEmpty());
}

TYPED_TEST(EveryColumnType, ResizeKeepsValuesAndAppendsTheDefault)
{
    using T = TypeParam;
    const std::vector<T> samples = samplesOf<T>();
    Column<T> column = columnOf(samples);
    column.resize(int(samples.size()) + 2);
    // The default comes from defaultColumnValue and need not be all zeros: the default quaternion
    // prints as (0, 0, 0, 1).
    EXPECT_EQ(column.values.back(), defaultColumnValue<T>());
    column.resize(int(samples.size()));
    EXPECT_EQ(column.values, samples);
    // A negative size must be refused before anything changes, so the samples are compared again
    // afterwards.
    EXPECT_THROW(column.resize(-1), std::length_error);
    EXPECT_EQ(column.values, samples);
    EXPECT_EQ(Column<T>(3).values, std::vector<T>(3, defaultColumnValue<T>()));
}

TEST(Column, FactoryRefusesIdsOutsideTheTable)
{
    // The 24 types have the ids 0 to 23, so 24 is the first id past the end and -1 the last one
    // before the start.
    for (const int32_t typeId : {-1, 24, 25, INT32_MAX, INT32_MIN})
    {
        SCOPED_TRACE(typeId);
        EXPECT_EQ(errorOf<std::runtime_error>([&] { DataTable::createColumn(typeId); }), "unknown data type");
    }
}

TEST(Column, LoadingReplacesTheValues)
{
    Column<int> column = columnOf<int>({1, 2, 3, 4, 5});
    DataStream stream;
    // Two values go into a column that held five; the old tail 3, 4, 5 must not survive.
    stream << uint32_t(2) << 7 << 8;
    column.deserialize(stream);
    EXPECT_THAT(column.values, ElementsAre(7, 8));
}

TEST(Column, ACountBeyondTheDataKeepsTheValuesBeforeTheEnd)
{
    Column<int> column;
    DataStream stream;
    // Three values are announced but only two follow. The load throws, yet 7 and 8 stay in the
    // column, so a caller that catches the error holds a partial column.
    stream << uint32_t(3) << 7 << 8;
    EXPECT_THROW(column.deserialize(stream), std::out_of_range);
    EXPECT_THAT(column.values, ElementsAre(7, 8));
}

TEST(Column, ResizeShrinksAndGrowsAnIntColumn)
{
    Column<int> column = columnOf<int>({7, 8, 9});
    column.resize(2);
    EXPECT_THAT(column.values, ElementsAre(7, 8));
    column.resize(4);
    EXPECT_THAT(column.values, ElementsAre(7, 8, 0, 0));
    column.resize(4);
    EXPECT_THAT(column.values, ElementsAre(7, 8, 0, 0));
}

TEST(Column, BoolColumnsTakeOneBytePerRow)
{
    EXPECT_THAT(bytesOf(streamOfColumn<bool>({true, false, true})), ElementsAre(3, 0, 0, 0, 1, 0, 1));
    Column<bool> column;
    // Any byte other than zero reads as true, so the 2 becomes true although writing produces only
    // 0 and 1.
    DataStream stream = streamOf({2, 0, 0, 0, 2, 0});
    column.deserialize(stream);
    EXPECT_THAT(column.values, ElementsAre(true, false));
}

TEST(Column, CellTexts)
{
    EXPECT_EQ(columnOf<bool>({true, false}).getText(1), "0");
    EXPECT_EQ(columnOf<char>({'\0'}).getText(0), std::string(1, '\0'));
    EXPECT_EQ(columnOf<unsigned char>({'A'}).getText(0), "A");
    EXPECT_EQ(columnOf<short>({-12}).getText(0), "-12");
    EXPECT_EQ(columnOf<unsigned long long>({18446744073709551615ull}).getText(0), "18446744073709551615");
    // Scalar floats and doubles print six significant digits, while the components of a double
    // vector print fifteen, as the dvec2 below shows.
    EXPECT_EQ(columnOf<float>({1234567.0f}).getText(0), "1.23457e+06");
    EXPECT_EQ(columnOf<double>({1.0 / 3}).getText(0), "0.333333");
    EXPECT_EQ(columnOf<std::string>({"a b"}).getText(0), "a b");
    EXPECT_EQ(columnOf<glm::vec3>({{1.5f, 0, -2}}).getText(0), "(1.5, 0, -2)");
    EXPECT_EQ(columnOf<glm::dvec2>({{1.0 / 3, 0}}).getText(0), "(0.333333333333333, 0)");
    EXPECT_EQ(columnOf<glm::ivec4>({{1, -2, 3, 4}}).getText(0), "(1, -2, 3, 4)");
    EXPECT_EQ(columnOf<glm::quat>({defaultColumnValue<glm::quat>()}).getText(0), "(0, 0, 0, 1)");
    EXPECT_EQ(columnOf<Color>({Color()}).getText(0), "(a255r0g0b0)");
    EXPECT_EQ(columnOf<Matrix>({Matrix()}).getText(0), "1 0 0 0 \n0 1 0 0 \n0 0 1 0 \n0 0 0 1 \n");
    // A row the column lacks has no text.
    EXPECT_EQ(columnOf<int>({1}).getText(1), "");
    EXPECT_EQ(columnOf<int>({1}).getText(-1), "");
}

TEST(Column, TheLongestTextCountsBytesAndNewlines)
{
    EXPECT_EQ(columnOf<char>({'\0', 'x'}).getMaxTextLength(), 1);
    EXPECT_EQ(columnOf<unsigned char>({200}).getMaxTextLength(), 1);
    EXPECT_EQ(columnOf<int>({5, -1234, 12}).getMaxTextLength(), 5);
    // Each matrix row is four digits, each followed by a space, plus a newline: 4 * 2 + 1 = 9
    // bytes, and four rows make 36.
    EXPECT_EQ(columnOf<Matrix>({Matrix()}).getMaxTextLength(), 36);
}

TEST(Column, NumbersAndStringsSortTheirRows)
{
    // The result lists row indices, not values: the smallest value, 1, is in row 1, then 3 in row
    // 2 and 5 in row 0. The column's own storage is not reordered.
    EXPECT_THAT(columnOf<int>({5, 1, 3}).getSortedRows(), ElementsAre(1, 2, 0));
    // As a signed char, 0xFF is -1 and sorts before 1; as an unsigned char it is 255 and sorts
    // after it.
    EXPECT_THAT(columnOf<char>({char(0xFF), char(0x01)}).getSortedRows(), ElementsAre(0, 1));
    EXPECT_THAT(columnOf<unsigned char>({0xFF, 0x01}).getSortedRows(), ElementsAre(1, 0));
    // Strings compare by byte, so the capital B (0x42) precedes "ab", and a prefix precedes the
    // longer string. In the next case 0xC3 counts as 195, not as a negative char, and so follows z
    // (0x7A).
    EXPECT_THAT(columnOf<std::string>({"ab", "B", "abc"}).getSortedRows(), ElementsAre(1, 0, 2));
    EXPECT_THAT(columnOf<std::string>({"\xC3\xA9", "z"}).getSortedRows(), ElementsAre(1, 0));
    EXPECT_THAT(columnOf<double>({2.5, -1e300, 0}).getSortedRows(), ElementsAre(1, 2, 0));
    EXPECT_THAT(columnOf<long long>({1, LLONG_MIN}).getSortedRows(), ElementsAre(1, 0));
}

TEST(Column, OtherTypesKeepTheirStorageOrder)
{
    // The values are deliberately out of order, so any sorting by component would change the row
    // list.
    EXPECT_THAT(columnOf<glm::vec3>({{3, 0, 0}, {1, 0, 0}, {2, 0, 0}}).getSortedRows(), ElementsAre(0, 1, 2));
    EXPECT_THAT(columnOf<Color>({Color(0xFFu), Color(0x01u)}).getSortedRows(), ElementsAre(0, 1));
    EXPECT_THAT(columnOf<bool>({true, false}).getSortedRows(), ElementsAre(0, 1));
    EXPECT_THAT(Column<glm::quat>(3).getSortedRows(), ElementsAre(0, 1, 2));
    EXPECT_THAT(Column<Matrix>(2).getSortedRows(), ElementsAre(0, 1));
}

TEST(Column, AScaledMatrixComesBackAsItsRigidPart)
{
    Matrix scaled;
    // The stored form is a position and a rotation quaternion, which has no room for the doubled
    // right axis. The matrix therefore comes back different, while its position is kept.
    scaled.setRight({2, 0, 0});
    scaled.setPosition({1, 2, 3});
    DataStream stream = streamOfColumn<Matrix>({scaled});
    Column<Matrix> column;
    column.deserialize(stream);
    EXPECT_NE(column.values[0], scaled);
    EXPECT_EQ(column.values[0].getPosition(), glm::vec3(1, 2, 3));
}
