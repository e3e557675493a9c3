/*
 * Computes what follows from a box's position, size, type and directions: filled volume,
 * orientation, quarter turns, containment and halves. Corners are derived from position and size
 * on demand. Vertex, normal and edge counts come from the shape tables, and point tests on slanted
 * shapes go to the intersection tests.
 */
#include "Box.h"

#include "Plans/IntersectionTests.h"
#include "Plans/ShapeTable.h"
#include "Utilities/Transforms.h"
#include "Utilities/ValueText.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <sstream>
#include <stdexcept>

namespace
{

// The angle plans have always been turned by, slightly less than pi/2, so
// turned positions and sizes carry residues of about 1e-6 relative.
constexpr float boxQuarterTurn = 1.570795f;

constexpr float oneSixth = 0.16666667f;
constexpr float oneThird = 0.33333334f;

// h * b * factor: h the extent along up's axis, b the product of the other two.
float volumeAlongUp(const glm::vec3& size, Direction up, float factor)
{
    const float height = glm::dot(size, up.getAxis());
    const glm::vec3 mask = up.getPlaneMask();
    // Adding 1 - mask turns the component along up into 1, so it drops out of the product: size
    // (2, 3, 4) with up along y gives 3 * (2 * 1 * 4) * factor, which is 4 for a sixth.
    const glm::vec3 base = size * mask + (glm::vec3(1.0f) - mask);
    return height * (base.x * base.y * base.z) * factor;
}

} // namespace

Box::Box(const glm::vec3& position, const glm::vec3& size, int32_t type, Direction look, Direction up)
    : position(position), size(size), type(type), look(look), up(up)
{
}

void Box::setCorners(const glm::vec3& lower, const glm::vec3& upper)
{
    position = (lower + upper) * 0.5f;
    size = upper - lower;
}

float Box::volume() const
{
    checkShapeType(type);
    const float cuboid = size.x * size.y * size.z;
    switch (type)
    {
    case Wedge:
        return cuboid * 0.5f;
    case TetraCorner:
        return volumeAlongUp(size, up, oneSixth);
    case InnerCorner:
        // The missing tetrahedron is a sixth of the box however it is turned, so up is not needed:
        // (2, 3, 6) gives 2 * 3 * 5 = 30 of 36.
        return size.x * size.y * (size.z - size.z * oneSixth);
    case PyramidCorner:
        return volumeAlongUp(size, up, oneThird);
    default:
        return cuboid;
    }
}

unsigned Box::getVertexCount() const
{
    return shapeTableOf(type).vertexCount();
}

unsigned Box::getNormalCount() const
{
    return shapeTableOf(type).normalCount();
}

unsigned Box::getEdgeCount() const
{
    return shapeTableOf(type).edgeCount();
}

Direction Box::getLook() const
{
    checkShapeType(type);
    return type == Cube ? Direction(DirectionType::PositiveX) : look;
}

Direction Box::getUp() const
{
    checkShapeType(type);
    return type == Cube ? Direction(DirectionType::PositiveY) : up;
}

Matrix Box::getOrientation() const
{
    checkShapeType(type);
    // A default cube stores parallel directions, which would give a matrix with zero columns.
    if (type == Cube)
        return Matrix();
    return MatrixLookUp(look.toVector(), up.toVector());
}

void Box::setOrientation(const Matrix& orientation)
{
    look = Direction::fromVector(orientation.getLook());
    up = Direction::fromVector(orientation.getUp());
}

void Box::setOrientation(Direction newLook, Direction newUp)
{
    if (newLook.isParallel(newUp))
        throw std::runtime_error("invalid axis configuration");
    look = newLook;
    up = newUp;
}

void Box::rotate(Direction axis, int steps)
{
    const float angle = steps >= 1 ? boxQuarterTurn : (steps < 0 ? -boxQuarterTurn : 0.0f);
    const Matrix turn = ::rotate(Matrix(), angle, axis.getAxis());
    position = turn.transformCoord(position);
    // The turn swaps two extents and may negate one, hence the absolute value: (2, 3, 4) about z
    // becomes roughly (3, 2, 4).
    size = glm::abs(turn.transformNormal(size));
}

bool Box::contains(const glm::vec3& point) const
{
    // Answered first, so that an unknown type gives false instead of reaching the shape test.
    if (type < Cube || type > PyramidCorner)
        return false;
    if (type == Cube || type == OrientedCube)
    {
        const glm::vec3 half = size * 0.5f;
        return glm::all(glm::lessThanEqual(position - half, point)) &&
               glm::all(glm::lessThanEqual(point, position + half));
    }
    // The identity keeps the shape in the plan's frame, where the point is given; with one point
    // in the list, a count of 1 means inside.
    return countPointsInsideShape(*this, Matrix(), {point}) == 1;
}

void Box::split(Box& upper, Box& lower, int& axis) const
{
    if (size.x > size.y)
        axis = size.x > size.z ? 0 : 2;
    else
        axis = size.y > size.z ? 1 : 2;

    // The corners and the centre are read before either half is written, so this box may itself be
    // passed as upper or lower.
    const glm::vec3 min = getLower();
    const glm::vec3 max = getUpper();
    glm::vec3 upperMin = min;
    glm::vec3 lowerMax = max;
    // Both halves share the centre plane: an extent from 8 to 12 becomes 8 to 10 and 10 to 12.
    upperMin[axis] = position[axis];
    lowerMax[axis] = position[axis];
    upper.setCorners(upperMin, max);
    lower.setCorners(min, lowerMax);
}

std::ostream& operator<<(std::ostream& stream, const Box& box)
{
    // The text is built in a stream of its own, so a width set on the target applies to the whole
    // text, not to its first piece.
    std::ostringstream text;
    text << "Box position: " << box.position << ", size: " << box.size;
    return stream << text.str();
}
