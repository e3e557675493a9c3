#include "GeometryEncoding.h"

#include "Utilities/Transforms.h"
#include "ValueEncoding.h"

#include <cmath>

// The rotation quaternion of the upper 3x3 part (m[column][row]): the largest
// of the four candidates decides which component is computed from the square
// root, so that the division stays well-conditioned. Ties go to w, then x, y.
static glm::quat rotationOf(const Matrix& m)
{
    const float candidateW = m[0][0] + m[1][1] + m[2][2];
    const float candidateX = m[0][0] - m[1][1] - m[2][2];
    const float candidateY = m[1][1] - m[0][0] - m[2][2];
    const float candidateZ = m[2][2] - m[0][0] - m[1][1];

    int biggestIndex = 0;
    float biggest = candidateW;
    if (candidateX > biggest)
    {
        biggest = candidateX;
        biggestIndex = 1;
    }
    if (candidateY > biggest)
    {
        biggest = candidateY;
        biggestIndex = 2;
    }
    if (candidateZ > biggest)
    {
        biggest = candidateZ;
        biggestIndex = 3;
    }

    const float big = std::sqrt(biggest + 1.0f) * 0.5f;
    const float mult = 0.25f / big;
    glm::quat q;
    switch (biggestIndex)
    {
    case 0:
        q.w = big;
        q.x = (m[1][2] - m[2][1]) * mult;
        q.y = (m[2][0] - m[0][2]) * mult;
        q.z = (m[0][1] - m[1][0]) * mult;
        break;
    case 1:
        q.x = big;
        q.w = (m[1][2] - m[2][1]) * mult;
        q.y = (m[0][1] + m[1][0]) * mult;
        q.z = (m[2][0] + m[0][2]) * mult;
        break;
    case 2:
        q.y = big;
        q.w = (m[2][0] - m[0][2]) * mult;
        q.x = (m[0][1] + m[1][0]) * mult;
        q.z = (m[1][2] + m[2][1]) * mult;
        break;
    default:
        q.z = big;
        q.w = (m[0][1] - m[1][0]) * mult;
        q.x = (m[2][0] + m[0][2]) * mult;
        q.y = (m[1][2] + m[2][1]) * mult;
        break;
    }
    return q;
}

// To unit length, except a quaternion of squared length 0 or NaN, which stays.
static glm::quat normalized(const glm::quat& q)
{
    const float squaredLength = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (squaredLength == 0.0f || std::isnan(squaredLength))
        return q;
    const float factor = 1.0f / std::sqrt(squaredLength);
    glm::quat result;
    result.x = q.x * factor;
    result.y = q.y * factor;
    result.z = q.z * factor;
    result.w = q.w * factor;
    return result;
}

IOutDataStream& operator<<(IOutDataStream& stream, const Matrix& matrix)
{
    return stream << matrix.getPosition() << normalized(rotationOf(matrix));
}

IInDataStream& operator>>(IInDataStream& stream, Matrix& matrix)
{
    glm::vec3 position;
    glm::quat rotation;
    stream >> position >> rotation;
    Matrix rigid = toMatrix(normalized(rotation));
    rigid.setPosition(position);
    matrix = rigid;
    return stream;
}

IOutDataStream& operator<<(IOutDataStream& stream, const Rect& rect)
{
    return stream << rect.lower << rect.upper;
}

IInDataStream& operator>>(IInDataStream& stream, Rect& rect)
{
    return stream >> rect.lower >> rect.upper;
}
