/*
 * Holds a table as named, typed columns beside an optional unnamed key column, with rowCount as
 * the row count they share. A new row lengthens the columns together, and callers get Row objects
 * made from the table and an index. The byte form puts a type id ahead of each column's content,
 * from which createColumn picks the matching column class on reading. Printing and the size
 * calculation both use printWidth, so they agree on the layout.
 */
#include "DataTable.h"

#include "ValueEncoding.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <ostream>
#include <utility>

namespace
{

using ColumnMaker = std::shared_ptr<BaseColumn> (*)();

// Expands to one captureless lambda per type id, so the id itself is the array index and the array
// grows with columnTypeCount.
template <size_t... TypeIds>
constexpr std::array<ColumnMaker, sizeof...(TypeIds)> makeColumnMakers(std::index_sequence<TypeIds...>)
{
    return {[]() -> std::shared_ptr<BaseColumn> { return std::make_shared<Column<ColumnElementType<TypeIds>>>(); }...};
}

// One maker per type id, in id order.
constexpr auto columnMakers = makeColumnMakers(std::make_index_sequence<size_t(columnTypeCount)>());

// The larger of the column's longest cell text and the name, + 5.
size_t printWidth(const BaseColumn& column, const std::string& name)
{
    return std::max(size_t(column.getMaxTextLength()), name.size()) + 5;
}

// Text longer than width is written whole, not cut; the test also keeps the unsigned subtraction
// from wrapping.
void writePadded(std::ostream& out, const std::string& text, size_t width)
{
    out << text;
    if (text.size() < width)
        out << std::string(width - text.size(), ' ');
}

} // namespace

DataTable::DataTable(DataBase* owner) : owner(owner)
{
}

DataTable::DataTable(DataBase* owner, int32_t keyTypeId) : owner(owner)
{
    setKeyColumn(createColumn(keyTypeId));
}

DataTable::~DataTable() = default;

std::shared_ptr<BaseColumn> DataTable::createColumn(int32_t typeId)
{
    // The range must be tested before the cast to size_t, which would turn -1 into a huge index.
    if (typeId < 0 || typeId >= columnTypeCount)
        throw std::runtime_error("unknown data type");
    return columnMakers[size_t(typeId)]();
}

DataTable::Row DataTable::newRow()
{
    if (keyColumn)
        throw std::runtime_error("Table has keys. Call newRow(const T &key) instead.");
    appendRowToColumns();
    return Row(this, int32_t(rowCount - 1));
}

void DataTable::appendRowToColumns()
{
    // Tested before any column is touched, so a full table stays as it was. rowCount is set after
    // the columns, so a resize that throws does not raise it.
    if (rowCount >= BaseColumn::maximumSize)
        throw std::length_error("a table holds at most " + std::to_string(BaseColumn::maximumSize) + " rows");
    const auto newCount = int(rowCount + 1);
    if (keyColumn)
        keyColumn->resize(newCount);
    for (const auto& [name, column] : columns)
        column->resize(newCount);
    rowCount = uint32_t(newCount);
}

DataTable::Row DataTable::getRow(uint32_t i)
{
    // An index past the end yields a Row with index -1 instead of an exception.
    return Row(this, i < rowCount ? int32_t(i) : -1);
}

std::vector<DataTable::Row> DataTable::getRows()
{
    std::vector<Row> rows;
    rows.reserve(rowCount);
    for (uint32_t i = 0; i < rowCount; ++i)
        rows.emplace_back(this, int32_t(i));
    return rows;
}

DataTable::Row DataTable::nextRow()
{
    // The row takes the position from before the step, so the first call after clear gives row 0.
    const Row row(this, currentRow);
    ++currentRow;
    return row;
}

void DataTable::clear()
{
    rowCount = 0;
    currentRow = 0;
    columns.clear();
    setKeyColumn(nullptr);
}

std::set<std::string> DataTable::getColumnNames() const
{
    std::set<std::string> names;
    for (const auto& [name, column] : columns)
        names.insert(name);
    return names;
}

const BaseColumn& DataTable::requireKeyColumn() const
{
    if (!keyColumn)
        throw std::invalid_argument("table has no keys");
    return *keyColumn;
}

void DataTable::requireCurrentRowBelow(uint64_t size) const
{
    if (currentRow < 0 || uint64_t(currentRow) >= size)
        throw std::out_of_range("row " + std::to_string(currentRow) + " is not a row of the table");
}

void DataTable::setKeyColumn(std::shared_ptr<BaseColumn> column)
{
    keyColumn = std::move(column);
    // The index belongs to the former keys and must not outlive them.
    keyIndex.reset();
}

void DataTable::serialize(IOutDataStream& stream) const
{
    stream << hasKeys();
    if (keyColumn)
        stream << int32_t(keyColumn->getTypeId()) << *keyColumn;
    stream << uint32_t(columns.size());
    for (const auto& [name, column] : columns)
        stream << name << int32_t(column->getTypeId()) << *column;
}

void DataTable::deserialize(IInDataStream& stream)
{
    clear();
    bool keyed = false;
    stream >> keyed;
    if (keyed)
    {
        setKeyColumn(readTypedColumn(stream));
        // The key column sets the first row count; readColumn can only raise it.
        rowCount = uint32_t(keyColumn->size());
    }
    uint32_t columnCount = 0;
    stream >> columnCount;
    for (uint32_t i = 0; i < columnCount; ++i)
    {
        std::string name;
        stream >> name;
        readColumn(stream, name);
    }
}

void DataTable::readColumn(IInDataStream& stream, const std::string& name)
{
    std::shared_ptr<BaseColumn> column = readTypedColumn(stream);
    // Columns are not evened out: a shorter one lacks the last rows.
    rowCount = std::max(rowCount, uint32_t(column->size()));
    // The last column of a repeated name stays, whereas DataBase::readTables keeps the first
    // table.
    columns[name] = std::move(column);
}

std::shared_ptr<BaseColumn> DataTable::readTypedColumn(IInDataStream& stream)
{
    int32_t typeId = 0;
    stream >> typeId;
    std::shared_ptr<BaseColumn> column = createColumn(typeId);
    stream >> *column;
    return column;
}

void DataTable::print(std::ostream& out) const
{
    struct PrintedColumn
    {
        // References into the map and its columns, valid because print changes neither.
        const std::string& name;
        const BaseColumn& column;
        size_t width;
    };
    std::vector<PrintedColumn> printed;
    for (const auto& [name, column] : columns)
        printed.push_back({name, *column, printWidth(*column, name)});
    const size_t keyWidth = keyColumn ? printWidth(*keyColumn, std::string()) : 0;

    // The key column has no name: its header cell is blank.
    out << std::string(keyWidth, ' ');
    for (const PrintedColumn& entry : printed)
        writePadded(out, entry.name, entry.width);
    out << std::endl;

    for (const uint32_t row : getPrintOrder())
    {
        if (keyColumn)
            writePadded(out, keyColumn->getText(int(row)), keyWidth);
        for (const PrintedColumn& entry : printed)
            writePadded(out, entry.column.getText(int(row)), entry.width);
        out << std::endl;
    }
}

uint64_t DataTable::getPrintedSize() const
{
    // Worked out from the widths, without printing. A keyless table of 2 rows with one column "x"
    // whose longest text has 3 characters gets width 8, line length 9 and size 9 * 3 = 27.
    uint64_t lineLength = (keyColumn ? printWidth(*keyColumn, std::string()) : 0) + 1; // with its line end
    for (const auto& [name, column] : columns)
        lineLength += printWidth(*column, name);
    // Has to match the number of rows that getPrintOrder yields, which follows the key column when
    // there is one.
    const uint64_t printedRows = keyColumn ? keyColumn->size() : rowCount;
    return lineLength * (printedRows + 1); // the header line too
}

std::vector<uint32_t> DataTable::getPrintOrder() const
{
    if (keyColumn)
        return keyColumn->getSortedRows();
    std::vector<uint32_t> rows(rowCount);
    std::iota(rows.begin(), rows.end(), 0u);
    return rows;
}
