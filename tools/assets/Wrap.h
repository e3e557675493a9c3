// Texture coordinates wrap around: a pixel index outside 0 to size - 1
// continues on the other side, so that patterns tile.
#pragma once

inline int wrapIndex(int value, int size)
{
    const int remainder = value % size;
    return remainder < 0 ? remainder + size : remainder;
}
