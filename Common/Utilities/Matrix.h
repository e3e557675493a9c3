// The one 4x4 transform type of the system: a glm::mat4 with fixed column
// meanings and the system's product order. A plain 16-float value.
//
// Storage is glm's column-major order: element k lies in column k / 4, row
// k % 4. Columns 0, 1 and 2 hold the right, up and look axes, column 3 the
// position; in an affine transform elements 3, 7 and 11 are 0 and element 15
// is 1. A point p maps to p.x * right + p.y * up + p.z * look + position.
//
// Product order: a * b applies a first and then b (with column vectors that is
// the glm product b * a). Only Matrix * Matrix has this order; a product with a
// plain glm::mat4 is glm's own.
//
// Single precision, angles in radians. Pure values: any thread.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <ostream>

class Matrix : public glm::mat4
{
public:
    // The identity.
    Matrix();
    explicit Matrix(const glm::mat4& matrix);

    glm::vec3 getRight() const { return glm::vec3((*this)[0]); }
    glm::vec3 getUp() const { return glm::vec3((*this)[1]); }
    glm::vec3 getLook() const { return glm::vec3((*this)[2]); }
    glm::vec3 getPosition() const { return glm::vec3((*this)[3]); }

    // Each writes the three floats of its column; the fourth row stays.
    void setRight(const glm::vec3& right) { setColumn(0, right); }
    void setUp(const glm::vec3& up) { setColumn(1, up); }
    void setLook(const glm::vec3& look) { setColumn(2, look); }
    void setPosition(const glm::vec3& position) { setColumn(3, position); }

    // The point p moved by the transform; the fourth row is ignored (no
    // perspective division).
    glm::vec3 transformCoord(const glm::vec3& point) const;
    // The direction turned by the transform, without the position.
    glm::vec3 transformNormal(const glm::vec3& direction) const;
    // The product with (direction, 0), fourth row included.
    glm::vec4 transform(const glm::vec3& direction) const;

    // This transform first, then other.
    Matrix operator*(const Matrix& other) const;
    Matrix& operator*=(const Matrix& other);

    // The inverse of a rotation-and-translation transform: the axes are
    // transposed and the position turned back. Scale and shear are not
    // inverted; this is no general inverse.
    Matrix getInverse() const;

private:
    void setColumn(int column, const glm::vec3& value);
};

// Four lines, one per column (the right axis first): the column's four
// elements, each followed by a blank; each line ends with std::endl. The
// numbers use the stream's current format.
std::ostream& operator<<(std::ostream& stream, const Matrix& matrix);
