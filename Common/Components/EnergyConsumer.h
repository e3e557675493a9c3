// The base of every component that draws energy from its craft's store
// (cp::EnergySystem): it states its demand in energy per second, carries a
// display name, an icon and a default priority, and receives the energy
// factor, the share (0 to 1) of its demand that the store could cover in its
// last update, with which it scales its work.
//
// Priority: the store serves lower numbers first. -1 means that none was
// chosen yet; getPriority then fixes the default. setPriority of a new value
// tells the receivers (the store, which regroups the consumer); the stored
// forms set it silently.
//
// Stored forms, which every consumer writes and reads before its own: full
// and update form int32 priority (the raw value, -1 included); table column
// "energy_consumer_priority" (int; -1 when missing, std::bad_cast when of
// another element type).
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/BaseComponent.h"

#include <set>
#include <string>

namespace cp
{

class EnergyConsumer : public BaseComponent
{
public:
    class CallbackReceiver
    {
    public:
        // The consumer's priority was set to a new value.
        virtual void onPriorityChanged(EnergyConsumer& consumer, int priority) = 0;

    protected:
        ~CallbackReceiver() = default;
    };

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void serializeUpdate(IOutDataStream& stream) const override;
    void deserializeUpdate(IInDataStream& stream) override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;

    virtual void setEnergyFactor(float factor);
    // An equal value does nothing; a new one is stored, then every receiver
    // hears of it in set order.
    virtual void setPriority(int value);
    // Energy per second.
    virtual double getRequiredEnergy() const = 0;
    virtual float getEnergyFactor() const;
    virtual std::string getName() const = 0;
    // The path of the icon texture.
    virtual std::string getIcon() const = 0;
    virtual int getDefaultPriority() const = 0;
    // Sets the default first while none was chosen.
    virtual int getPriority();
    // The raw value, -1 while none was chosen.
    virtual int getStoredPriority() const;
    virtual bool isRegularConsumer() const;

    // Tells every receiver the current priority, changing nothing.
    void notifyPriorityChanged();

    // Not owned.
    std::set<CallbackReceiver*> receivers;

protected:
    // Energy factor 0, no priority chosen, no receivers.
    EnergyConsumer(Entity* owner, ComponentType type);
    // Copies the factor and the priority, never the receivers.
    EnergyConsumer(const EnergyConsumer& other);

private:
    float energyFactor = 0.0f;
    int priority = -1;
};

} // namespace cp
