// Byte forms of the geometric value types of Utilities.
//
// Matrix: 28 bytes, the position (vec3) and then the rotation as a unit
// quaternion (x, y, z, w). It comes back as a rigid transform only: the
// position is kept, the 3x3 part becomes the rotation of the normalised
// quaternion, so scale, shear and any projective part are lost. A failed read
// leaves the target unchanged.
//
// Rect: 16 bytes, lower then upper, each two floats x, y.
#pragma once

#include "Utilities/Matrix.h"
#include "Utilities/Rect.h"
#include "ValueEncoding.h"

IOutDataStream& operator<<(IOutDataStream& stream, const Matrix& matrix);
IInDataStream& operator>>(IInDataStream& stream, Matrix& matrix);

IOutDataStream& operator<<(IOutDataStream& stream, const Rect& rect);
IInDataStream& operator>>(IInDataStream& stream, Rect& rect);

template <> struct encoding::EncodedSize<Matrix>
{
    static constexpr uint64_t smallest = 28;
};

template <> struct encoding::EncodedSize<Rect>
{
    static constexpr uint64_t smallest = 16;
};
