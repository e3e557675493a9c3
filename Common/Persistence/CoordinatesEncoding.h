// Byte and table forms of sector Coordinates.
//
// Bytes: x, then y, each a signed 16-bit little-endian value (the low half of
// the 32-bit field): 4 bytes. Reading widens both with their sign and clamps
// them into the galaxy. Both values come in one read, so a stream that ends
// early fails with its own error and leaves the target and the read position
// unchanged.
//
// Table: the int columns prefix + "x" and prefix + "y" at the table's current
// row. Saving creates a missing column with a default in every row. Loading
// reads 0 for a missing column and clamps; a column of that name with another
// element type throws std::bad_cast, and the target is unchanged then.
#pragma once

#include "IInDataStream.h"
#include "IOutDataStream.h"
#include "Utilities/Coordinates.h"
#include "ValueEncoding.h"

#include <string>

class DataTable;

IOutDataStream& operator<<(IOutDataStream& stream, const Coordinates& coordinates);
IInDataStream& operator>>(IInDataStream& stream, Coordinates& coordinates);

void saveToTable(DataTable& table, const std::string& prefix, const Coordinates& coordinates);
void loadFromTable(const DataTable& table, const std::string& prefix, Coordinates& coordinates);

template <> struct encoding::EncodedSize<Coordinates>
{
    static constexpr uint64_t smallest = 4;
};
