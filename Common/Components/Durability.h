// The hull durability of an entity: a current value (durability), its
// maximum and an invincible flag, in the durability units of the block
// statistics, double precision. When the current value falls from above 0 to
// exactly 0 the entity is destroyed: the scene deletes it at its next garbage
// collection and the destroyed receivers are told. cp::PlanMaxDurability keeps
// both values in step with the entity's plan.
//
// Every operation clamps, none refuses: the current value stays within 0 and
// the maximum, a negative maximum becomes 0, an invincible hull never falls
// below 1. Only the stored forms write the values unchecked, so a stored
// current value above its maximum stays until the next operation that clamps.
// A durability without entity or scene (a descriptor's) tells its destroyed
// receivers all the same; there is just nothing to delete.
//
// Receivers: sibling components insert their receivers in initialize; each is
// told once per event, in set order; nothing removes them. The amount that a
// receiver hears is the requested one, not the change that clamping allowed;
// the tag is the caller's, passed on unchanged (-1 for none).
//
// Stored forms: full form durability then maxDurability (double each, 16
// bytes); update form durability (8 bytes); table columns "current" (double),
// "invincible" (bool), "max" (double), missing ones read as 0 or false.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/BaseComponent.h"

#include <set>

namespace cp
{

class Durability final : public BaseComponent
{
public:
    static constexpr ComponentType componentType = ComponentType::Durability;

    // Told after damage lowered the durability (also at 0 already).
    class DamageCallbackReceiver
    {
    public:
        virtual void onDamaged(Durability& durability, double amount, int tag) = 0;

    protected:
        ~DamageCallbackReceiver() = default;
    };

    // Told after heal raised the durability.
    class HealCallbackReceiver
    {
    public:
        virtual void onHealed(Durability& durability, double amount, int tag) = 0;

    protected:
        ~HealCallbackReceiver() = default;
    };

    // Told after the durability fell to 0, and after destroy.
    class DestroyedCallbackReceiver
    {
    public:
        virtual void onDestroyed(Durability& durability) = 0;

    protected:
        ~DestroyedCallbackReceiver() = default;
    };

    // Both values 0, not invincible.
    explicit Durability(Entity* owner = nullptr);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void serializeUpdate(IOutDataStream& stream) const override;
    void deserializeUpdate(IInDataStream& stream) override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;
    // Values and flag; no receivers.
    BaseComponent* clone() const override;

    // Nothing while invincible. Lowers the durability by amount (not below 0),
    // tells the damage receivers, then destroys the entity when the value,
    // read after the receivers ran, fell from above 0 to 0.
    void damage(double amount, int tag);
    // Nothing while invincible. Raises it by amount up to the maximum and
    // tells the heal receivers.
    void heal(double amount, int tag);
    // The value clamped to 0 and the maximum (0 while the maximum is
    // negative), at least 1 while invincible; destroys as damage does.
    void setDurability(double value);
    // Raising the maximum adds the same amount to the durability; lowering it
    // cuts the durability down to it. A negative value gives 0. Destroys as
    // damage does; tells no damage or heal receiver and sends no update.
    void setMaxDurability(double value);
    // Only stores the flag; the values stay as they are.
    void setInvincible(bool value);
    // Destroys the entity whatever the values and the flag.
    void destroy();
    // Each tells one set without any change.
    void notifyDamaged(double amount, int tag);
    void notifyHealed(double amount, int tag);

    double getDurability() const { return durability; }
    double getMaxDurability() const { return maxDurability; }
    bool isInvincible() const { return invincible; }

    // Not owned.
    std::set<DamageCallbackReceiver*> damageReceivers;
    std::set<HealCallbackReceiver*> healReceivers;
    std::set<DestroyedCallbackReceiver*> destroyedReceivers;

private:
    // The destruction when the durability fell from old above 0 to 0.
    void destroyIfFallenToZero(double old);
    void requestDeletion();
    void notifyDestroyed();

    double maxDurability = 0.0;
    double durability = 0.0;
    bool invincible = false;
};

} // namespace cp
