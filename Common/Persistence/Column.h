// The column of one element type T: one value per row, in row order. T is one
// of ColumnElementTypes; its place there is the column's type id.
//
// Byte form: a uint32 count, then the values in their stream encodings, with
// no padding and no type tag (the table writes the type id in front). A bool
// column keeps one bit per row in memory and one byte per row in streams.
//
// Not locked: whoever holds the table serialises access.
#pragma once

#include "BaseColumn.h"
#include "ColorEncoding.h"
#include "ColumnElementTypes.h"
#include "ContainerEncoding.h"
#include "GeometryEncoding.h"
#include "Utilities/ValueText.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

template <typename T> class Column final : public BaseColumn
{
    static_assert(isColumnElementType<T>, "a column holds only the element types of ColumnElementTypes");

public:
    Column() = default;
    // rows default values.
    explicit Column(uint32_t rows) : values(rows, defaultColumnValue<T>()) {}

    void serialize(IOutDataStream& stream) const override { stream << values; }

    // Replaces the values. A count beyond maximumSize throws std::length_error
    // before any value is read; room is reserved only for as many values as the
    // stream still holds, so a count larger than the data ends in the stream's
    // std::out_of_range with the values before it kept.
    void deserialize(IInDataStream& stream) override
    {
        values.clear();
        checkCount(peekCount(stream));
        stream >> values;
    }

    void resize(int rows) override
    {
        if (rows < 0)
            throw std::length_error("a column cannot have " + std::to_string(rows) + " rows");
        values.resize(size_t(rows), defaultColumnValue<T>());
    }

    int getTypeId() const override { return columnTypeId<T>; }
    uint64_t size() const override { return values.size(); }

    int getMaxTextLength() const override
    {
        size_t longest = 0;
        for (size_t row = 0; row < values.size(); ++row)
            longest = std::max(longest, textOf(values[row]).size());
        return int(longest);
    }

    std::string getText(int row) const override
    {
        if (row < 0 || size_t(row) >= values.size())
            return std::string();
        return textOf(values[size_t(row)]);
    }

    std::vector<uint32_t> getSortedRows() const override
    {
        std::vector<uint32_t> rows(values.size());
        std::iota(rows.begin(), rows.end(), 0u);
        if constexpr (hasColumnOrder<T>)
            std::sort(rows.begin(), rows.end(), [this](uint32_t a, uint32_t b) { return values[a] < values[b]; });
        return rows;
    }

    std::vector<T> values;

private:
    // A fresh text stream's form: bytes as their character, floats with 6
    // significant digits, a Matrix over four lines.
    static std::string textOf(const T& value) { return ut::toString(value); }

    static uint32_t peekCount(IInDataStream& stream)
    {
        const int32_t start = stream.readPosition;
        uint32_t count = 0;
        stream >> count;
        stream.readPosition = start;
        return count;
    }

    static void checkCount(uint32_t count)
    {
        if (count > maximumSize)
            throw std::length_error("row count " + std::to_string(count) + " does not fit a table");
    }
};
