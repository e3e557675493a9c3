/*
 * Keeps an entity's placement and the matrix derived from it in step. Each setter here stores its
 * value and ends in rebuildTransform, which recomputes the cached matrix from translation, centre
 * and axes; the transform functions then only read that cache. Setting several values one after
 * another therefore rebuilds the cache each time.
 */
#include "EntityPosition.h"

#include "Persistence/ValueEncoding.h"
#include "Utilities/Transforms.h"
#include "Utilities/VectorMath.h"

EntityPosition::EntityPosition() = default;

EntityPosition::EntityPosition(const glm::dvec3& translation, const Matrix& rotation)
    : translation(translation), look(rotation.getLook()), right(rotation.getRight()), up(rotation.getUp())
{
    rebuildTransform();
}

EntityPosition::EntityPosition(const glm::dvec3& translation, const glm::vec3& centerOfRotation, const glm::vec3& look,
                               const glm::vec3& right, const glm::vec3& up)
    : translation(translation), centerOfRotation(centerOfRotation), look(look), right(right), up(up)
{
    rebuildTransform();
}

void EntityPosition::serialize(IOutDataStream& stream) const
{
    stream << translation;
    stream << up;
    stream << look;
    stream << centerOfRotation;
}

void EntityPosition::deserialize(IInDataStream& stream)
{
    glm::dvec3 readTranslation;
    glm::vec3 readUp, readLook, readCenter;
    stream >> readTranslation;
    stream >> readUp;
    stream >> readLook;
    stream >> readCenter;

    // Nothing is assigned until all four reads are done, which is what keeps the value whole when
    // the stream throws. setRotation has to come last, because its rebuild picks up the new
    // translation and centre.
    translation = readTranslation;
    centerOfRotation = readCenter;
    setRotation(MatrixLookUp(normalizeOrZero(readLook), normalizeOrZero(readUp)));
}

void EntityPosition::setTranslation(const glm::dvec3& value)
{
    translation = value;
    rebuildTransform();
}

void EntityPosition::setTranslation(const glm::vec3& value)
{
    // The cast selects the double overload; without it this function would call itself without
    // end.
    setTranslation(glm::dvec3(value));
}

void EntityPosition::setLook(const glm::vec3& value)
{
    look = value;
    rebuildTransform();
}

void EntityPosition::setLook(const glm::dvec3& value)
{
    setLook(glm::vec3(value));
}

void EntityPosition::setRight(const glm::vec3& value)
{
    right = value;
    rebuildTransform();
}

void EntityPosition::setRight(const glm::dvec3& value)
{
    setRight(glm::vec3(value));
}

void EntityPosition::setUp(const glm::vec3& value)
{
    up = value;
    rebuildTransform();
}

void EntityPosition::setUp(const glm::dvec3& value)
{
    setUp(glm::vec3(value));
}

void EntityPosition::setRotation(const Matrix& rotation)
{
    look = rotation.getLook();
    right = rotation.getRight();
    up = rotation.getUp();
    rebuildTransform();
}

void EntityPosition::setCenterOfRotation(const glm::vec3& center)
{
    const Matrix rotation = toMatrix();
    // Takes out the old rotated centre and puts in the new one. With unturned axes, translation
    // (5,0,0) and the centre going from (0,0,0) to (1,0,0), the translation becomes (6,0,0), and
    // the local origin still lands at 0 - 1 + 6 = 5.
    translation -= glm::dvec3(rotation.transformNormal(centerOfRotation));
    centerOfRotation = center;
    translation += glm::dvec3(rotation.transformNormal(centerOfRotation));
    rebuildTransform();
}

Matrix EntityPosition::toMatrix() const
{
    Matrix rotation;
    rotation.setRight(right);
    rotation.setUp(up);
    rotation.setLook(look);
    return rotation;
}

glm::dvec3 EntityPosition::transformCoord(const glm::dvec3& point) const
{
    // Float precision limits the result: near 100000 neighbouring floats are about 0.008 apart.
    return glm::dvec3(transform.transformCoord(glm::vec3(point)));
}

glm::dvec3 EntityPosition::transformNormal(const glm::dvec3& direction) const
{
    return glm::dvec3(transform.transformNormal(glm::vec3(direction)));
}

// The product of the move by -centerOfRotation, the rotation and the move by
// the translation, written out: the axes stay, and the position sums its
// terms in the order of the matrix products, so the values are the same.
// Physics rebuilds the cache twice per step for every moving craft.
void EntityPosition::rebuildTransform()
{
    const glm::vec3& c = centerOfRotation;
    // This is the rotation applied to the negated centre, so a local point equal to the centre
    // lands on the translation itself, apart from rounding.
    const glm::vec3 rotatedOffset = right * -c.x + up * -c.y + look * -c.z;
    transform = toMatrix();
    transform.setPosition(rotatedOffset + glm::vec3(translation));
}
