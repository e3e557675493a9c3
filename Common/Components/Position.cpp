/*
 * Holds where an entity is now and where it was at the start of the step, and tells the receivers
 * after a change. The set operations write the current state and then notify. The jump operations
 * call the set form first and copy to previous afterwards, so receivers called during a jump still
 * see the old previous state. Loading and reading replace both states before anyone is told.
 */
#include "Position.h"

#include "Components/ComponentRegistrar.h"
#include "Persistence/DataTable.h"
#include "Persistence/ValueEncoding.h"
#include "Utilities/VectorMath.h"

namespace cp
{

Position::Position(Entity* owner) : BaseComponent(owner, componentType)
{
}

// The receiver sets stay empty on purpose: copied ones would make a clone's moves call the
// components of the original entity.
Position::Position(const Position& other)
    : BaseComponent(other), timeStep(other.timeStep), current(other.current), previous(other.previous)
{
}

void Position::serialize(IOutDataStream& stream) const
{
    stream << current;
    stream << previous;
    stream << timeStep;
}

void Position::deserialize(IInDataStream& stream)
{
    // Any of the three reads can throw, so the members are assigned only after all values have
    // arrived.
    EntityPosition readCurrent, readPrevious;
    float readTimeStep = 0.0f;
    stream >> readCurrent;
    stream >> readPrevious;
    stream >> readTimeStep;

    current = readCurrent;
    previous = readPrevious;
    timeStep = readTimeStep;
    notifyAll();
}

void Position::onSceneChanged(Scene*, Scene*)
{
    registerForAwakeUpdate();
}

void Position::update(float step)
{
    // Must run before the step's movement. With x at 5 here and a later move by 2, previous holds
    // 5 and current 7, which is the motion of the step.
    previous = current;
    timeStep = step;
}

void Position::serializeUpdate(IOutDataStream& stream) const
{
    serialize(stream);
}

void Position::deserializeUpdate(IInDataStream& stream)
{
    deserialize(stream);
}

void Position::saveToTable(DataTable& table) const
{
    table.set("center_of_rotation", current.getCenterOfRotation());
    table.set("translation", current.getTranslation());
    table.set("look", current.getLook());
    table.set("right", current.getRight());
    table.set("up", current.getUp());
}

void Position::loadFromTable(const DataTable& table)
{
    const glm::vec3 zero(0.0f);
    const auto translation = table.get("translation", glm::dvec3(0.0));
    const auto center = table.get("center_of_rotation", zero);
    auto look = table.get("look", zero);
    auto right = table.get("right", zero);
    auto up = table.get("up", zero);
    // The axes are replaced together, since one default axis beside two stored ones need not be
    // perpendicular to them.
    if (look == zero || right == zero || up == zero)
    {
        const EntityPosition defaults;
        look = defaults.getLook();
        right = defaults.getRight();
        up = defaults.getUp();
    }

    current = EntityPosition(translation, center, look, right, up);
    previous = current;
    timeStep = 0.0f;
    notifyAll();
}

BaseComponent* Position::clone() const
{
    return new Position(*this);
}

void Position::moveBy(const glm::dvec3& offset)
{
    current.setTranslation(current.getTranslation() + offset);
    notifyTranslationChanged();
}

void Position::moveBy(const glm::vec3& offset)
{
    // Float holds 24 significant bits: at x = 16777216 a move by 1 rounds back to 16777216 and the
    // entity stays put. Use the double form for large coordinates.
    current.setTranslation(glm::vec3(current.getTranslation()) + offset);
    notifyTranslationChanged();
}

void Position::setTranslation(const glm::dvec3& translation)
{
    current.setTranslation(translation);
    notifyTranslationChanged();
}

void Position::setTranslation(const glm::vec3& translation)
{
    current.setTranslation(translation);
    notifyTranslationChanged();
}

void Position::setRotation(const Matrix& rotation)
{
    current.setRotation(rotation);
    notifyOrientationChanged();
}

void Position::setOrientation(const glm::vec3& look, const glm::vec3& up)
{
    setRotation(orientationOf(look, up));
}

void Position::setTransform(const Matrix& transform)
{
    current.setTransform(transform);
    notifyAll();
}

void Position::setEntityPosition(const EntityPosition& position)
{
    current = position;
    // Set before the receivers run, so unlike in the jump operations they already see two equal
    // states.
    previous = position;
    notifyAll();
}

void Position::jumpTo(const glm::vec3& translation)
{
    setTranslation(translation);
    // Copies the whole state, so a rotation made earlier in the same step loses its motion too.
    previous = current;
}

void Position::jumpTo(const glm::dvec3& translation)
{
    setTranslation(translation);
    previous = current;
}

void Position::jumpRotation(const Matrix& rotation)
{
    setRotation(rotation);
    previous = current;
}

void Position::jumpOrientation(const glm::vec3& look, const glm::vec3& up)
{
    setOrientation(look, up);
    previous = current;
}

void Position::setCenterOfRotation(const glm::vec3& center)
{
    current.setCenterOfRotation(center);
    // Without this the new centre would itself show up as a difference between the two states.
    previous.setCenterOfRotation(center);
    notifyTranslationChanged();
}

void Position::notifyAll() const
{
    notifyTranslationChanged();
    notifyOrientationChanged();
}

Matrix Position::orientationOf(const glm::vec3& look, const glm::vec3& up)
{
    // Look keeps its direction and up gives way. Look (0,0,1) with up (0,1,1) gives right (1,0,0)
    // and a rebuilt up of (0,1,0). Parallel inputs make the cross product zero, and with it right
    // and up.
    const glm::vec3 l = normalizeOrZero(look);
    const glm::vec3 u = normalizeOrZero(up);
    const glm::vec3 right = normalizeOrZero(glm::cross(u, l));
    Matrix rotation;
    rotation.setRight(right);
    rotation.setUp(glm::cross(l, right));
    rotation.setLook(l);
    return rotation;
}

} // namespace cp

const cp::ComponentRegistrar<cp::Position> positionInFactory(cp::ComponentType::Position);
