/*
 * Does the column arithmetic behind the transform type. The point transform is the direction
 * transform plus the position column, and the compound product builds on the plain one, so a
 * change to either base carries over.
 */
#include "Matrix.h"

Matrix::Matrix() : glm::mat4(1.0f)
{
}

Matrix::Matrix(const glm::mat4& matrix) : glm::mat4(matrix)
{
}

void Matrix::setColumn(int column, const glm::vec3& value)
{
    (*this)[column].x = value.x;
    (*this)[column].y = value.y;
    (*this)[column].z = value.z;
}

glm::vec3 Matrix::transformCoord(const glm::vec3& point) const
{
    return transformNormal(point) + getPosition();
}

glm::vec3 Matrix::transformNormal(const glm::vec3& direction) const
{
    const Matrix& m = *this;
    return glm::vec3(m[0]) * direction.x + glm::vec3(m[1]) * direction.y + glm::vec3(m[2]) * direction.z;
}

glm::vec4 Matrix::transform(const glm::vec3& direction) const
{
    const Matrix& m = *this;
    return m[0] * direction.x + m[1] * direction.y + m[2] * direction.z;
}

Matrix Matrix::operator*(const Matrix& other) const
{
    // The operands are swapped and cast to the base type; without the casts this operator would
    // call itself without end.
    return Matrix(static_cast<const glm::mat4&>(other) * static_cast<const glm::mat4&>(*this));
}

Matrix& Matrix::operator*=(const Matrix& other)
{
    return *this = *this * other;
}

Matrix Matrix::getInverse() const
{
    const Matrix& m = *this;
    Matrix inverse;
    // Each pass fills one axis of the inverse and the matching position element. A pure
    // translation by (5, 0, 0) gives 1 * 0 - 5 = -5 in x.
    for (int column = 0; column < 3; ++column)
    {
        for (int row = 0; row < 3; ++row)
            inverse[column][row] = m[row][column];
        inverse[column][3] = 0.0f;
        // e15 * (fourth-row element of this axis) - dot(position, axis)
        inverse[3][column] =
            m[3][3] * m[column][3] - (m[3][0] * m[column][0] + m[3][1] * m[column][1] + m[3][2] * m[column][2]);
    }
    inverse[3][3] = m[3][3];
    return inverse;
}

std::ostream& operator<<(std::ostream& stream, const Matrix& matrix)
{
    for (int column = 0; column < 4; ++column)
    {
        for (int row = 0; row < 4; ++row)
            stream << matrix[column][row] << ' ';
        stream << std::endl;
    }
    return stream;
}
