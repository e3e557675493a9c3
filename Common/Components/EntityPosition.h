// Where an entity is and how it is turned: a plain value that the position
// component keeps twice (now and at the start of the step) and that other
// code passes around on its own.
//
// translation: the world position of the centre of rotation, double
// precision. centerOfRotation: the point of the entity's own frame about
// which it turns; (0,0,0) by default. look, right, up: the entity's z, x and
// y axes in world terms, single precision, stored as given (no setter
// normalises); defaults (0,0,1), (1,0,0), (0,1,0).
//
// transform caches the whole local-to-world mapping: after every change
// except setTransform it is a translation by -centerOfRotation, then the
// rotation of the three axes, then a translation by the translation narrowed
// to float; a local point p lands at R * (p - centre) + translation. Readers
// take the cache; code that needs the exact world position reads translation.
//
// Full form, 60 bytes: translation (dvec3, 24), up (vec3, 12), look (vec3,
// 12), centre of rotation (vec3, 12); right is not written. Reading
// normalises look and up and rebuilds all three axes as MatrixLookUp does, so
// a stored look parallel to up comes back with zero right and zero up axes.
// A read that runs past the end throws the stream's std::out_of_range and
// leaves the value unchanged.
//
// Pure value: any thread, no lock.
#pragma once

#include "Persistence/Serializable.h"
#include "Utilities/Matrix.h"

#include <glm/vec3.hpp>

class EntityPosition final : public Serializable
{
public:
    // The defaults above.
    EntityPosition();
    // Centre 0; the axes are the matrix's columns as they stand.
    EntityPosition(const glm::dvec3& translation, const Matrix& rotation);
    // Every value stored unchanged.
    EntityPosition(const glm::dvec3& translation, const glm::vec3& centerOfRotation, const glm::vec3& look,
                   const glm::vec3& right, const glm::vec3& up);
    EntityPosition(const EntityPosition&) = default;
    EntityPosition& operator=(const EntityPosition&) = default;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    // The vec3 form widens each component.
    void setTranslation(const glm::dvec3& value);
    void setTranslation(const glm::vec3& value);
    // One axis each; the dvec3 forms narrow each component.
    void setLook(const glm::vec3& value);
    void setLook(const glm::dvec3& value);
    void setRight(const glm::vec3& value);
    void setRight(const glm::dvec3& value);
    void setUp(const glm::vec3& value);
    void setUp(const glm::dvec3& value);
    // The three axes from the matrix's columns; the translation stays.
    void setRotation(const Matrix& rotation);
    // The axes and the translation from the matrix, which becomes the cache
    // unchanged: the centre of rotation is not applied until the next change
    // of another kind rebuilds the cache. Inline: local positioners place
    // every turret in every frame.
    void setTransform(const Matrix& matrix)
    {
        look = matrix.getLook();
        right = matrix.getRight();
        up = matrix.getUp();
        translation = glm::dvec3(matrix.getPosition());
        transform = matrix;
    }
    // Moves the translation so that the local origin stays where it is in the
    // world: the offset R * (new - old centre) is formed in float and added
    // in double.
    void setCenterOfRotation(const glm::vec3& center);

    // The rotation alone: columns right, up, look, no translation.
    Matrix toMatrix() const;
    // The value narrowed to float, mapped through the cache as a point or a
    // direction, and widened again.
    glm::dvec3 transformCoord(const glm::dvec3& point) const;
    glm::dvec3 transformNormal(const glm::dvec3& direction) const;

    const glm::dvec3& getTranslation() const { return translation; }
    const glm::vec3& getCenterOfRotation() const { return centerOfRotation; }
    const glm::vec3& getLook() const { return look; }
    const glm::vec3& getRight() const { return right; }
    const glm::vec3& getUp() const { return up; }
    const Matrix& getTransform() const { return transform; }

private:
    void rebuildTransform();

    glm::dvec3 translation{0.0};
    glm::vec3 centerOfRotation{0.0f};
    glm::vec3 look{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    Matrix transform;
};
