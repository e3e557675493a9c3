/*
 * Converts sector coordinates to and from two forms: a pair of 16-bit values moved as one raw
 * block, and two int columns named from a prefix. Both ways of loading build the result through
 * the Coordinates constructor.
 */
#include "CoordinatesEncoding.h"

#include "DataTable.h"

#include <array>

// Values in range fit 16 bits; only the low halves are stored.
using StoredCoordinates = std::array<int16_t, 2>;

IOutDataStream& operator<<(IOutDataStream& stream, const Coordinates& coordinates)
{
    const StoredCoordinates stored = {int16_t(coordinates.x), int16_t(coordinates.y)};
    writeRaw(stream, stored);
    return stream;
}

IInDataStream& operator>>(IInDataStream& stream, Coordinates& coordinates)
{
    StoredCoordinates stored = {};
    readRaw(stream, stored);
    // A stored -5 widens to -5, not to 65531, because the array elements are signed.
    coordinates = Coordinates(int32_t(stored[0]), int32_t(stored[1]));
    return stream;
}

void saveToTable(DataTable& table, const std::string& prefix, const Coordinates& coordinates)
{
    table.set<int>(prefix + "x", coordinates.x);
    table.set<int>(prefix + "y", coordinates.y);
}

void loadFromTable(const DataTable& table, const std::string& prefix, Coordinates& coordinates)
{
    const int x = table.get<int>(prefix + "x", 0);
    const int y = table.get<int>(prefix + "y", 0);
    coordinates = Coordinates(x, y);
}
