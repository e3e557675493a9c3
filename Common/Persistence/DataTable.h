// Records stored as named, typed columns: a row is an index shared by all
// columns, and a record sets and reads one cell per column name. Reading a
// column that the table lacks gives the caller's default, so old and new
// record layouts share one file.
//
// A table may have a key column: a nameless column whose values identify the
// rows and are unique among the rows made by the keyed newRow. Tables are
// made and owned by a DataBase and saved inside it.
//
// Byte form: has keys (bool); when keyed, the key column's type id (int32)
// and its values; the column count (uint32); then per column in name order
// its name, type id and values. Row count and current row are not stored.
//
// The cell operations address the current row, which the Row handles,
// nextRow, clear and deserialize move. Not locked: the owner of the record
// set serialises access.
#pragma once

#include "Column.h"
#include "KeyIndex.h"
#include "Serializable.h"

#include <algorithm>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

class DataBase;

class DataTable final : public Serializable
{
public:
    // A handle of one row; row -1 is no row. Its cell operations make that row
    // the table's current row first.
    class Row
    {
    public:
        Row(DataTable* table, int32_t row) : table(table), row(row) {}

        template <typename T> void set(const std::string& column, const T& value) const;
        void set(const std::string& column, const char* value) const { set(column, std::string(value)); }
        template <typename T> T get(const std::string& column, const T& defaultValue) const;
        std::string get(const std::string& column, const char* defaultValue) const
        {
            return get(column, std::string(defaultValue));
        }

        friend bool operator==(const Row&, const Row&) = default;

        DataTable* table;
        int32_t row;
    };

    // No rows, no columns, no keys.
    explicit DataTable(DataBase* owner);
    // Keyed: an empty key column of that column type id; an unknown id throws
    // std::runtime_error "unknown data type".
    DataTable(DataBase* owner, int32_t keyTypeId);
    ~DataTable() override;

    // Rows point back at the table, so a table is never copied.
    DataTable(const DataTable&) = delete;
    DataTable& operator=(const DataTable&) = delete;

    // A new, empty column of the element type with that id (0 to 23); any other
    // id throws std::runtime_error "unknown data type".
    static std::shared_ptr<BaseColumn> createColumn(int32_t typeId);

    // Appends a row to a table without keys; every column gets its default
    // value there. A keyed table throws std::runtime_error. The current row
    // stays where it is.
    Row newRow();
    // Appends a row with that key. Throws std::invalid_argument "table has no
    // keys" or "key already exists", std::bad_cast when the key column holds
    // another type; the table is unchanged then.
    template <typename T> Row newRow(const T& key);
    // Row -1 when i is not below the row count.
    Row getRow(uint32_t i);
    std::vector<Row> getRows();
    // The current row, which then moves on by one (without a bound).
    Row nextRow();
    bool empty() const { return rowCount == 0; }
    // Afterwards the table has no rows, no columns and no keys.
    void clear();
    std::set<std::string> getColumnNames() const;

    // Stores the value in the current row, creating the column (with a default
    // value in every row) when the table lacks it. Throws std::bad_cast when
    // the column holds another type and std::out_of_range when the current row
    // is not a row of the table; nothing is stored then.
    template <typename T> void set(const std::string& column, const T& value);
    void set(const std::string& column, const char* value) { set(column, std::string(value)); }
    // The current row's value; the default when the table lacks the column or
    // the column lacks the row. Throws std::bad_cast when the column holds
    // another type.
    template <typename T> T get(const std::string& column, const T& defaultValue) const;
    std::string get(const std::string& column, const char* defaultValue) const
    {
        return get(column, std::string(defaultValue));
    }
    // The current row's key. Throws std::invalid_argument "table has no keys",
    // std::bad_cast for another key type, std::out_of_range when the key
    // column lacks the current row.
    template <typename T> T getKey() const;
    // The row whose key is key, -1 when no row has it; the current row stays.
    // Throws std::invalid_argument "table has no keys" and std::bad_cast for
    // another key type, without reading any cell.
    template <typename T> int32_t findKeyRow(const T& key) const;

    void serialize(IOutDataStream& stream) const override;
    // Replaces the whole table; the row count becomes the length of the longest
    // column read. A damaged stream throws (the stream's error, "unknown data
    // type", or std::length_error for an impossible count) and leaves the
    // table with what was read before.
    void deserialize(IInDataStream& stream) override;

    // The table as text: a header line with the column names, then one line per
    // row, each cell padded with blanks to its column's longest text (or name)
    // + 5. Keyed tables start each line with the key and list the rows in key
    // order. Every line end flushes.
    void print(std::ostream& out) const;
    // The number of bytes print writes, computed from the column widths and
    // the row count without writing anything: every line is equally long.
    uint64_t getPrintedSize() const;

    DataBase* getOwner() const { return owner; }
    uint32_t getRowCount() const { return rowCount; }
    int32_t getCurrentRow() const { return currentRow; }
    // For readers and writers of one record at the current row; the cell
    // operations check the row, so any value is accepted here.
    void setCurrentRow(int32_t row) { currentRow = row; }
    bool hasKeys() const { return keyColumn != nullptr; }

private:
    template <typename T> static Column<T>& columnOf(BaseColumn& column) { return dynamic_cast<Column<T>&>(column); }
    template <typename T> static const Column<T>& columnOf(const BaseColumn& column)
    {
        return dynamic_cast<const Column<T>&>(column);
    }

    template <typename T> KeyIndex<T>& keyIndexOf(const Column<T>& keys);
    const BaseColumn& requireKeyColumn() const;
    // Throws std::out_of_range when the current row is not below size.
    void requireCurrentRowBelow(uint64_t size) const;
    // Makes room for one more row; throws std::length_error when rows cannot be
    // addressed any more.
    void appendRowToColumns();
    void setKeyColumn(std::shared_ptr<BaseColumn> column);
    void readColumn(IInDataStream& stream, const std::string& name);
    static std::shared_ptr<BaseColumn> readTypedColumn(IInDataStream& stream);
    // Keyed tables by key (storage order for key types without an order),
    // others by row index.
    std::vector<uint32_t> getPrintOrder() const;

    DataBase* owner;
    uint32_t rowCount = 0;
    int32_t currentRow = 0;
    std::shared_ptr<BaseColumn> keyColumn;
    // Built on the first keyed newRow after the key column was replaced.
    std::unique_ptr<BaseKeyIndex> keyIndex;
    std::map<std::string, std::shared_ptr<BaseColumn>> columns;
};

template <typename T> void DataTable::Row::set(const std::string& column, const T& value) const
{
    table->currentRow = row;
    table->set(column, value);
}

template <typename T> T DataTable::Row::get(const std::string& column, const T& defaultValue) const
{
    table->currentRow = row;
    return table->get(column, defaultValue);
}

template <typename T> DataTable::Row DataTable::newRow(const T& key)
{
    if (!keyColumn)
        throw std::invalid_argument("table has no keys");
    Column<T>& keys = columnOf<T>(*keyColumn);
    KeyIndex<T>& index = keyIndexOf(keys);
    if (index.contains(key))
        throw std::invalid_argument("key already exists");

    // A key column read shorter than the table is padded with default keys
    // first, which the index then holds as well.
    const size_t oldSize = keys.values.size();
    appendRowToColumns();
    keys.values[rowCount - 1] = key;
    for (size_t i = oldSize; i < keys.values.size(); ++i)
        index.add(keys.values[i]);
    return Row(this, int32_t(rowCount - 1));
}

template <typename T> KeyIndex<T>& DataTable::keyIndexOf(const Column<T>& keys)
{
    if (!keyIndex)
        keyIndex = std::make_unique<KeyIndex<T>>(keys.values);
    return static_cast<KeyIndex<T>&>(*keyIndex);
}

template <typename T> void DataTable::set(const std::string& column, const T& value)
{
    requireCurrentRowBelow(rowCount);
    auto found = columns.find(column);
    if (found == columns.end())
        found = columns.emplace(column, std::make_shared<Column<T>>(rowCount)).first;
    Column<T>& cells = columnOf<T>(*found->second);
    // A column read shorter than the table grows to it first.
    if (cells.values.size() < rowCount)
        cells.resize(int(rowCount));
    cells.values[size_t(currentRow)] = value;
}

template <typename T> T DataTable::get(const std::string& column, const T& defaultValue) const
{
    const auto found = columns.find(column);
    if (found == columns.end())
        return defaultValue;
    const Column<T>& cells = columnOf<T>(*found->second);
    if (currentRow < 0 || size_t(currentRow) >= cells.values.size())
        return defaultValue;
    return cells.values[size_t(currentRow)];
}

template <typename T> int32_t DataTable::findKeyRow(const T& key) const
{
    const std::vector<T>& keys = columnOf<T>(requireKeyColumn()).values;
    const auto found = std::find(keys.begin(), keys.end(), key);
    return found == keys.end() ? -1 : int32_t(found - keys.begin());
}

template <typename T> T DataTable::getKey() const
{
    const Column<T>& keys = columnOf<T>(requireKeyColumn());
    requireCurrentRowBelow(keys.values.size());
    return keys.values[size_t(currentRow)];
}
