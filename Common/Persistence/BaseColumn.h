// The face of a table column that does not depend on its element type: the
// table saves, loads, grows, measures and prints its columns through it.
// Column<T> is the only implementation.
//
// A column holds one value per row, row r at index r. It knows neither its
// name nor its table. Not locked: whoever holds the table serialises access.
#pragma once

#include "Serializable.h"

#include <cstdint>
#include <string>
#include <vector>

class BaseColumn : public Serializable
{
public:
    // Rows are addressed by int32, so no column (and no table) grows beyond
    // this many values; a longer one read from a stream is refused.
    static constexpr uint64_t maximumSize = INT32_MAX;

    // serialize writes a uint32 count and the values in row order; deserialize
    // replaces the values by what it reads.

    // Afterwards size() is rows: values below keep their place, new ones are
    // the element type's default. Throws std::length_error for a negative count.
    virtual void resize(int rows) = 0;
    // The column type id of the element type (0 to 23).
    virtual int getTypeId() const = 0;
    virtual uint64_t size() const = 0;
    // The length in bytes of the longest cell text; 0 without values.
    virtual int getMaxTextLength() const = 0;
    // The text of the value at row; an empty text for a row the column lacks.
    virtual std::string getText(int row) const = 0;
    // Every row index once: by ascending value for numbers and strings, in
    // storage order for the other types.
    virtual std::vector<uint32_t> getSortedRows() const = 0;
};
