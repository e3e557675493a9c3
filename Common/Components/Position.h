// Where an entity is: its current EntityPosition and the one from the start
// of the last update step, so that a step can be replayed after a collision.
// World units, seconds; translation in double, orientation in float.
//
// Updates: registered for the awake update in onSceneChanged; update copies
// current into previous and records the step length, telling nobody.
//
// Receivers: components insert a CallbackReceiver into translationReceivers,
// orientationReceivers or both (usually in their initialize); nothing is ever
// removed. Each receiver of a set is told once per event, in address order,
// inside the operation that caused it. The "set" operations keep previous,
// so the change shows as motion within the step; the "jump" operations also
// overwrite previous, so the entity arrives without a motion. None of them
// reaches the scene.
//
// Full and update form, 124 bytes: current (60), previous (60), timeStep
// (float). Reading tells every translation receiver, then every orientation
// receiver; a read that runs past the end throws the stream's
// std::out_of_range and changes nothing.
// Table form, current state only: "center_of_rotation" (vec3), "translation"
// (dvec3), "look", "right", "up" (vec3). A missing column reads as zero; a
// zero look, right or up gives all three default axes. Loading sets both
// states and a timeStep of 0, then tells the receivers as reading does.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/EntityPosition.h"
#include "Utilities/PointerSet.h"

namespace cp
{

class Position : public BaseComponent
{
public:
    static constexpr ComponentType componentType = ComponentType::Position;

    class CallbackReceiver
    {
    public:
        // The translation or the centre of rotation changed.
        virtual void onTranslationChanged(const Position& position) = 0;
        virtual void onOrientationChanged(const Position& position) = 0;

    protected:
        ~CallbackReceiver() = default;
    };

    explicit Position(Entity* owner = nullptr);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void onSceneChanged(Scene* previous, Scene* current) override;
    void update(float timeStep) override;
    void serializeUpdate(IOutDataStream& stream) const override;
    void deserializeUpdate(IInDataStream& stream) override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;
    BaseComponent* clone() const override;

    // Adds in double; tells the translation receivers.
    virtual void moveBy(const glm::dvec3& offset);
    // Narrows the translation to float and adds in float, so far from the
    // origin the low digits are lost; tells the translation receivers.
    virtual void moveBy(const glm::vec3& offset);
    virtual void setTranslation(const glm::dvec3& translation);
    virtual void setTranslation(const glm::vec3& translation);
    // Tells the orientation receivers.
    virtual void setRotation(const Matrix& rotation);
    // An orthonormal basis from look and up (zero where they are parallel or
    // zero); tells the orientation receivers.
    virtual void setOrientation(const glm::vec3& look, const glm::vec3& up);
    // EntityPosition::setTransform; tells translation, then orientation receivers.
    virtual void setTransform(const Matrix& transform);
    // Both states become the value; tells translation, then orientation receivers.
    virtual void setEntityPosition(const EntityPosition& position);
    // The set forms followed by previous = current.
    virtual void jumpTo(const glm::vec3& translation);
    virtual void jumpTo(const glm::dvec3& translation);
    virtual void jumpRotation(const Matrix& rotation);
    virtual void jumpOrientation(const glm::vec3& look, const glm::vec3& up);
    // On both states; tells the translation receivers.
    virtual void setCenterOfRotation(const glm::vec3& center);

    // Tell the receivers of one set without any change. Inline: local
    // positioners move every turret in every frame.
    void notifyTranslationChanged() const
    {
        for (CallbackReceiver* receiver : translationReceivers)
            receiver->onTranslationChanged(*this);
    }
    void notifyOrientationChanged() const
    {
        for (CallbackReceiver* receiver : orientationReceivers)
            receiver->onOrientationChanged(*this);
    }

    const EntityPosition& getCurrent() const { return current; }
    const EntityPosition& getPrevious() const { return previous; }
    // The length in seconds of the last update step.
    float getTimeStep() const { return timeStep; }

    PointerSet<CallbackReceiver> translationReceivers;
    PointerSet<CallbackReceiver> orientationReceivers;

protected:
    // Copies the states but no receiver.
    Position(const Position& other);

private:
    void notifyAll() const;
    // The rotation of the look-and-up rule.
    static Matrix orientationOf(const glm::vec3& look, const glm::vec3& up);

    float timeStep = 0.01f;
    EntityPosition current;
    EntityPosition previous;
};

} // namespace cp
